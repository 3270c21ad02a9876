#pragma once
// State callbacks: small reflected types placed on controller states ("callbacks" of a state
// in the controller asset, with their authored fields, such as animName). Every Animator makes
// its own instances when it takes a controller (decision 26), so a callback may keep what it
// finds on its first call (its character's controller component) for later calls.
// Called by the Animator during the animation step, in the order the state events happened:
// entry when a state starts playing (the entry state after start or re-activation, a
// transition's destination when the transition starts, a state played by name), exit when it
// stops (a transition's source when the transition completes).
//
//   class ZombieIdleState : public StateCallback {
//   public:
//       std::string animName;
//       void OnStateEntered(Animator& a, int layer) override;
//       static void Describe(TypeBuilder<ZombieIdleState>& t) { t.Field("animName", &ZombieIdleState::animName); }
//   };
//   RegisterStateCallback<ZombieIdleState>(types, "ZombieIdleState");

#include <memory>
#include <string>

#include "platform/reflect/type_registry.h"

namespace sw {

class Animator;

class StateCallback {
public:
    virtual ~StateCallback() = default;
    // Called when the state this callback sits on starts playing on layer.
    virtual void OnStateEntered(Animator& /*animator*/, int /*layer*/) {}
    // Called when that state stops playing on layer.
    virtual void OnStateExited(Animator& /*animator*/, int /*layer*/) {}
};

namespace detail {
// Turns the record a type's createRecord made into its StateCallback base.
class StateCallbackCaster {
public:
    virtual ~StateCallbackCaster() = default;
    virtual StateCallback* Cast(void* record) const = 0;
};
template <class T>
class StateCallbackCasterOf final : public StateCallbackCaster {
public:
    StateCallback* Cast(void* record) const override { return static_cast<T*>(record); }
};
// Name of the registry entry that holds the caster of state callback type name.
std::string StateCallbackCasterName(const std::string& name);
}  // namespace detail

// Registers a state callback type: its fields and operations as a record type of that name,
// and the means for animators to make instances of it.
template <class T>
void RegisterStateCallback(TypeRegistry& types, const std::string& name) {
    static_assert(std::is_base_of_v<StateCallback, T>, "state callbacks derive from StateCallback");
    types.RegisterRecord<T>(name);
    TypeInfo& caster = types.Add(detail::StateCallbackCasterName(name), typeid(detail::StateCallbackCasterOf<T>));
    caster.createRecord = [] {
        std::shared_ptr<detail::StateCallbackCaster> c = std::make_shared<detail::StateCallbackCasterOf<T>>();
        return std::shared_ptr<void>(c, static_cast<void*>(c.get()));
    };
}

// An instance made from a callback description: it owns the record; callback points into it.
struct StateCallbackInstance {
    std::shared_ptr<void> record;
    StateCallback* callback = nullptr;
    const TypeInfo* type = nullptr;
};

class AssetResolver;

// Makes a state callback of a registered type and reads its authored fields (strictly).
// Returns an instance without callback, and sets error, when the type is unknown or a field
// does not fit; error then reads "/<pointer>: reason" or "reason".
StateCallbackInstance MakeStateCallback(const TypeRegistry& types, const std::string& type, const Value& fields,
                                        AssetResolver* assets, std::string& error);

}  // namespace sw
