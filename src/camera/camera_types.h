#pragma once
// Registers the camera components.

namespace sw {
class TypeRegistry;
void RegisterCameraTypes(TypeRegistry& types);
}  // namespace sw
