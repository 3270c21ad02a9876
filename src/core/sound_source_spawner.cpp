/*
 * Gives a sound component its own child audio source, trying the template first and falling back
 * to an object built in code when that yields nothing.
 */
#include "core/sound_source_spawner.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

AudioSource* SoundSourceSpawner::Spawn(Component& owner) {
    World& w = owner.world();
    Object* o = w.hasAssets() ? w.Instantiate("AudioSource", &owner.transform()) : nullptr;
    if (!o) o = w.CreateObject("AudioSource", &owner.transform());
    o->transform().SetLocalPosition(Vec3{0, 0, 0});
    AudioSource* source = o->GetComponent<AudioSource>();
    // A template without an AudioSource gets one added here.
    return source ? source : o->AddComponent<AudioSource>();
}

}  // namespace sw
