#pragma once
// Registers the painters' and colorable props' types.

namespace sw {
class TypeRegistry;
void RegisterPaintingTypes(TypeRegistry& types);
}  // namespace sw
