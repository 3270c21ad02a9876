#pragma once
// Registers the level and stage types: records, placements, the gameplay manager.

namespace sw {
class TypeRegistry;
void RegisterLevelTypes(TypeRegistry& types);
}  // namespace sw
