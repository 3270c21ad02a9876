/*
 * Plays non-looping lines through the base one-shot and looping ones as the source's own clip,
 * relying on the loop flag that Speech sets just before calling Say.
 */
#include "feedback/colorable_voices.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"

namespace sw {

ColorableVoices::ColorableVoices() : CastVoices("ColorableVoices") {}

void ColorableVoices::Say(const AudioClips& entry, const std::string& clip) {
    if (!entry.loop) {
        Voices::Say(entry, clip);
        return;
    }
    _source->SetClip(clip);
    _source->Play();
}

void ColorableVoices::Describe(TypeBuilder<ColorableVoices>& t) { DescribeVoices(t); }

}  // namespace sw
