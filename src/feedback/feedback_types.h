#pragma once
// Registers the sound, voice and haptic types.

namespace sw {
class TypeRegistry;
// The haptic patterns and the vibration components.
void RegisterHapticTypes(TypeRegistry& types);
// The sounds, voices and notifications.
void RegisterFeedbackTypes(TypeRegistry& types);
}  // namespace sw
