#pragma once
// Registers the sound and voice types.

namespace sw {
class TypeRegistry;
void RegisterFeedbackTypes(TypeRegistry& types);
}  // namespace sw
