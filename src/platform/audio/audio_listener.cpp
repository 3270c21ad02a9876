/*
 * Forwards to the audio service found in the world on each call; no volume is stored here, so
 * reads return whatever the service holds.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio.h"
#include "platform/scene/world.h"

namespace sw {

void AudioListener::SetGlobalVolume(World& world, float volume) {
    if (AudioService* audio = world.GetService<AudioService>()) audio->SetListenerVolume(volume);
}

float AudioListener::GlobalVolume(const World& world) {
    const AudioService* audio = world.GetService<AudioService>();
    return audio ? audio->listenerVolume() : 1.0f;
}

}  // namespace sw
