#pragma once
// Registers the in-game interface's types (the widget toolkit registers its own).

namespace sw {
class TypeRegistry;
void RegisterGameUiTypes(TypeRegistry& types);
}  // namespace sw
