#pragma once
// Registers the UFO mini-game's types.

namespace sw {
class TypeRegistry;
void RegisterMinigameTypes(TypeRegistry& types);
}  // namespace sw
