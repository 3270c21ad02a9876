#pragma once
// Registers the weapons' and grenades' types.

namespace sw {
class TypeRegistry;
void RegisterWeaponsTypes(TypeRegistry& types);
}  // namespace sw
