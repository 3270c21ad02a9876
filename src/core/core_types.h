#pragma once
// Registers the core's records, enumerations and components: configuration, the player
// record, the persistent state and the start-up and scene-flow components.

namespace sw {

class TypeRegistry;

void RegisterCoreTypes(TypeRegistry& types);

}  // namespace sw
