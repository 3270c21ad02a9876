#pragma once
// Registers the collectibles', breakables' and props' types.

namespace sw {
class TypeRegistry;
void RegisterWorldTypes(TypeRegistry& types);
}  // namespace sw
