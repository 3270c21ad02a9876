/*
 * Connects sound to a world's frame. Install hands over the service first and builds the library
 * and the system around it; Present then looks the service up, passes it the scene's poses and
 * steps it last.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void AudioSystem::RegisterTypes(TypeRegistry& types) {
    if (!types.Find<AudioSource>()) RegisterComponent<AudioSource>(types, "AudioSource");
    if (!types.Find<AudioListener>()) RegisterComponent<AudioListener>(types, "AudioListener");
}

AudioService& AudioSystem::Install(World& world, std::unique_ptr<AudioService> audio,
                                   std::vector<std::filesystem::path> clipRoots) {
    RegisterTypes(world.types());
    AudioService& service = world.SetService<AudioService>(std::move(audio));
    // The library holds a reference to the service, so the world must own the service by now.
    world.SetService(std::make_unique<ClipLibrary>(service, std::move(clipRoots)));
    world.AddSystem(std::make_unique<AudioSystem>(world));
    return service;
}

void AudioSystem::Present() {
    AudioService* audio = world_.GetService<AudioService>();
    if (!audio) return;
    if (!audio->followsPoses()) {
        audio->Step(world_.clock().unscaledDeltaTime());
        return;
    }
    // Positions go in before Step, so that a service mixing there uses this frame's distances.
    for (AudioSource* source : world_.FindObjectsOfType<AudioSource>())
        if (source->spatial()) source->SyncPosition();
    for (AudioListener* listener : world_.FindObjectsOfType<AudioListener>()) {
        if (!listener->enabled()) continue;
        audio->SetListenerPose(listener->transform().position(), listener->transform().rotation());
        // With no enabled listener the loop ends without a call, and the service keeps its last
        // pose.
        break;
    }
    audio->Step(world_.clock().unscaledDeltaTime());
}

}  // namespace sw
