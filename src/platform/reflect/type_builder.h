#pragma once
// Types describe themselves to the registry with a static Describe:
//
//   static void Describe(TypeBuilder<ZombieController>& t) {
//       t.Field("boss", &ZombieController::boss);
//       t.Op("EatPlayer", &ZombieController::EatPlayer);
//       t.Op("PlaySFX", &ZombieController::PlaySFX);   // one int argument
//   }
//
// Fields are listed in declaration order; that order is the JSON order of records.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/reflect/type_info.h"

namespace sw {

class TypeRegistry;

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, Object*>) return ArgKind::Object;
    else static_assert(sizeof(A) == 0, "operations take no argument or one int, float, string, bool or Object*");
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : info_(info), registry_(registry) {}

    // Adds an authored field; C is T or one of its bases.
    template <class C, class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        info_.fields.push_back(FieldInfo{std::move(name), &Codec<F>::Get(), [member](void* o) -> void* {
                                             return &(static_cast<C*>(static_cast<T*>(o))->*member);
                                         }});
        return *this;
    }

    // Adds an operation with no argument (a return value is ignored).
    template <class C, class R>
    TypeBuilder& Op(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.ops.push_back(OpInfo{std::move(name), ArgKind::None, [fn](void* o, const OpArg&) {
                                       (static_cast<C*>(static_cast<T*>(o))->*fn)();
                                   }});
        return *this;
    }

    // Adds an operation with one argument.
    template <class C, class R, class A>
    TypeBuilder& Op(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        constexpr ArgKind kind = detail::ArgKindOf<A>();
        using D = std::remove_cvref_t<A>;
        info_.ops.push_back(OpInfo{std::move(name), kind, [fn](void* o, const OpArg& arg) {
                                       (static_cast<C*>(static_cast<T*>(o))->*fn)(std::get<D>(arg));
                                   }});
        return *this;
    }

    // Adds the rule a record must keep once its fields are read: a record asset that breaks
    // it fails to load, at the problem's pointer.
    TypeBuilder& Check(std::optional<RecordProblem> (*check)(const T&)) {
        info_.checkRecord = [check](const void* o) { return check(*static_cast<const T*>(o)); };
        return *this;
    }

    // Takes the fields and operations of a registered base type (listed first).
    template <class B>
    TypeBuilder& Base();

    TypeRegistry& registry() { return registry_; }

private:
    TypeInfo& info_;
    TypeRegistry& registry_;
};

}  // namespace sw
