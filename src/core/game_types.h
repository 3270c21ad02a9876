#pragma once
// Registers every record, enumeration and component type of the game.

namespace sw {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);

}  // namespace sw
