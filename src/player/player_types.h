#pragma once
// Registers the player's components.

namespace sw {
class TypeRegistry;
void RegisterPlayerTypes(TypeRegistry& types);
}  // namespace sw
