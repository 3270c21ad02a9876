#pragma once
// The base of every component, engine and game alike. The world calls the hooks below
// at fixed moments (docs/architecture.md, "Lifecycle" and "Frame order"):
//   OnCreated    once, when the object is first active (inside Instantiate for active templates)
//   OnEnabled    each time the component becomes active and enabled
//   OnStarted    once, before the first update, after the code that activated it
//   OnUpdate / OnPhysicsStep / OnLateUpdate   while active and enabled
//   OnAfterAnimationStep  after this object's animator stepped (see HandlesAfterAnimationStep)
//   OnDisabled   each time it stops being active and enabled
//   OnDestroyed  once, at the end of the frame it was destroyed in
// Contacts (OnTrigger…) reach disabled components too, never inactive objects.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/reflect/op_arg.h"
#include "platform/time/routine.h"

namespace sw {

class Object;
class Transform;
class World;
class Collider;
struct TypeInfo;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    // The registered type, or nullptr for a type added from code without registration.
    const TypeInfo* type() const { return type_; }

    bool enabled() const { return enabled_; }
    // Enables or disables per-frame calls; routines and invocations go on either way.
    void SetEnabled(bool enabled);
    // Tells whether the object is active in the hierarchy and this component enabled.
    bool isActiveAndEnabled() const;

    // Calls this component's operation name after delay [s, scaled].
    void Invoke(const std::string& name, float delay);
    // Calls it after first [s, scaled] and then every rate [s, scaled].
    void InvokeRepeating(const std::string& name, float first, float rate);
    // Cancels pending invocations of name, or all of them.
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Starts a timed routine; it runs at once up to its first wait. Does nothing (and
    // warns) while the object is inactive.
    void StartRoutine(Routine routine);
    // Stops every routine of this component.
    void StopAllRoutines();

    // Calls operation name with arg now; false when this type has no such operation.
    bool Call(const std::string& name, const OpArg& arg = {});

    // Lifecycle hooks.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // Called after this object's animator stepped; return true from
    // HandlesAfterAnimationStep to take over root motion.
    virtual void OnAfterAnimationStep() {}
    virtual bool HandlesAfterAnimationStep() const { return false; }
    // Contacts with trigger volumes.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnParticleCollision(Object& /*other*/) {}
    // Application going to the background (true) or back (false), and quitting.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Cleared when the component is destroyed; Ref<T> reads it.
    const std::shared_ptr<bool>& lifeToken() const { return alive_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }
    bool created() const { return created_; }

private:
    friend class World;
    friend class Object;
    friend class ComponentIndex;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    std::uint32_t exact_ = 0;  // the world's number for this component's exact type
    std::uint64_t seq_ = 0;    // creation order in the world
};

}  // namespace sw
