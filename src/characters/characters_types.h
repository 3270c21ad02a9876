#pragma once
// Registers the zombies', enemies' and sidekicks' types.

namespace sw {
class TypeRegistry;
void RegisterCharactersTypes(TypeRegistry& types);
}  // namespace sw
