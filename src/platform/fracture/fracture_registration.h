#pragma once
// Registers the fracture package with a type registry: the components Fracturable and
// FractureFragment and the enums FractureObjectType and FractureSimulation. It needs no world
// system: breakable objects act when game code calls them, fragments count down in their own
// updates.

namespace sw {

class TypeRegistry;

// Registers the fracture components and enums by name (once per registry).
void RegisterFractureTypes(TypeRegistry& types);

}  // namespace sw
