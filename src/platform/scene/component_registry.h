#pragma once
// Registers a component type by name with its authored fields and operations:
//   RegisterComponent<ZombieController>(world.types(), "ZombieController");
// The type's static Describe(TypeBuilder<T>&) lists them.

#include <string>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/component_index.h"

namespace sw {

template <class T>
TypeInfo& RegisterComponent(TypeRegistry& registry, const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = registry.Add(name, typeid(T));
    info.createComponent = []() -> Component* { return new T(); };
    info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    info.componentHooks = HooksOf<T>();
    TypeBuilder<T> b(info, registry);
    T::Describe(b);
    return info;
}

}  // namespace sw
