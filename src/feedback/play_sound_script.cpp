/*
 * Replaces the clip on the animated object's audio source and plays it at state entry; an object
 * without a source stays silent.
 */
#include "feedback/play_sound_script.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"

namespace sw {

void PlaySoundScript::OnStateEntered(Animator& animator, int /*layer*/) {
    auto* source = animator.object().GetComponent<AudioSource>();
    if (!source) return;
    source->SetClip(soundClip);
    source->Play();
}

}  // namespace sw
