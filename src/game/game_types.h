#pragma once
// Registers every record, enumeration and component type of the game, folder by folder.
// It sits above every game folder, so that no folder has to know the others to register.

namespace sw {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);

}  // namespace sw
