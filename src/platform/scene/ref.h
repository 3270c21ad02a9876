#pragma once
// A reference to an object, transform or component that reads as absent once its target
// is destroyed. Authored data writes references as paths inside the same tree
// ("Body/Head"; "." is the tree's root), resolved when the tree is instantiated.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/reflect/field_codec.h"
#include "platform/reflect/type_registry.h"

namespace sw {

class Object;
class Transform;
class Component;

namespace detail {
// Each object and component has a token that is cleared when it is destroyed.
const std::shared_ptr<bool>& LifeOf(const Object* o);
const std::shared_ptr<bool>& LifeOf(const Transform* t);
const std::shared_ptr<bool>& LifeOf(const Component* c);
Transform* TransformOf(Object* o);
Object* ObjectOf(Transform* t);
Component* FindComponentOn(Object* o, std::type_index type, const std::function<Component*(Component*)>& cast);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p), alive_(p ? detail::LifeOf(p) : nullptr) {}
    // A reference to a derived type reads as a reference to its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // Returns the target, or nullptr when none was set or it was destroyed.
    T* get() const { return alive_ && *alive_ ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* p_ = nullptr;
    std::shared_ptr<bool> alive_;
};

// Reads Ref<Object>, Ref<Transform> and Ref<SomeComponent> fields from paths.
template <class T>
class RefCodec final : public FieldCodec {
public:
    void Read(void* field, const Value& v, ReadContext& ctx) const override {
        auto* ref = static_cast<Ref<T>*>(field);
        if (v.isNull()) {
            *ref = nullptr;
            return;
        }
        if (!v.isString()) throw FieldError(std::string("expected a reference path, found ") + Value::KindName(v.kind()));
        if (!ctx.refs) throw FieldError("references cannot be read here");
        ctx.refs->Defer(
            v.asString(),
            [ref](Object* o) -> bool {
                if constexpr (std::is_same_v<T, Object>) {
                    *ref = o;
                } else if constexpr (std::is_same_v<T, Transform>) {
                    *ref = detail::TransformOf(o);
                } else {
                    Component* c = detail::FindComponentOn(o, typeid(T), [](Component* x) -> Component* {
                        return dynamic_cast<T*>(x) ? x : nullptr;
                    });
                    if (!c) return false;
                    *ref = dynamic_cast<T*>(c);
                }
                return true;
            },
            ctx.Pointer(), Wants());
    }
    Value Write(const void* field, const TypeRegistry&) const override {
        // Live references have no stable text form; records never store them.
        return static_cast<const Ref<T>*>(field)->get() ? Value("<reference>") : Value();
    }
    void Copy(void* dst, const void* src, const CopyContext& ctx) const override {
        T* target = static_cast<const Ref<T>*>(src)->get();
        if constexpr (std::is_same_v<T, Transform>) {
            // Transforms live inside their objects: map through the object.
            Object* o = target ? detail::ObjectOf(target) : nullptr;
            *static_cast<Ref<T>*>(dst) = o ? detail::TransformOf(static_cast<Object*>(ctx.Remap(o))) : nullptr;
        } else if constexpr (std::is_same_v<T, Object>) {
            *static_cast<Ref<T>*>(dst) = target ? static_cast<Object*>(ctx.Remap(target)) : nullptr;
        } else {
            // Components are mapped by their Component base.
            Component* base = target;
            *static_cast<Ref<T>*>(dst) = base ? dynamic_cast<T*>(static_cast<Component*>(ctx.Remap(base))) : nullptr;
        }
    }

private:
    static std::string Wants() {
        if constexpr (std::is_same_v<T, Object>) return "an object";
        else if constexpr (std::is_same_v<T, Transform>) return "a transform";
        else return "a component of the field's type";
    }
};

template <class T>
struct Codec<Ref<T>> {
    static const FieldCodec& Get() {
        static const RefCodec<T> codec;
        return codec;
    }
};

}  // namespace sw
