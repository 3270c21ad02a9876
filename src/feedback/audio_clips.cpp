/*
 * Describes the fields of a sound entry to the type system by name; a new field needs its own line
 * here.
 */
#include "feedback/audio_clips.h"

namespace sw {

void AudioClips::Describe(TypeBuilder<AudioClips>& t) {
    t.Field("name", &AudioClips::name);
    t.Field("id", &AudioClips::id);
    t.Field("volume", &AudioClips::volume);
    t.Field("pitch", &AudioClips::pitch);
    t.Field("loop", &AudioClips::loop);
    t.Field("lastPlayed", &AudioClips::lastPlayed);
    t.Field("clip", &AudioClips::clip);
}

}  // namespace sw
