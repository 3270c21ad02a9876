/*
 * Picks clips at random without playing the same index twice in a row.
 */
#include "feedback/audio_clips.h"

#include "platform/scene/random.h"

namespace sw {

const std::string& AudioClips::NextClip(Random& random) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    if (clip.empty()) return kNone;
    if (clip.size() < 2) return clip.front();
    const int count = static_cast<int>(clip.size());
    // Redraws until the index differs: with three clips and lastPlayed 1, the result is 0 or 2. A
    // single clip would loop forever, hence the earlier return.
    int pick = random.Range(0, count);
    while (pick == lastPlayed) pick = random.Range(0, count);
    lastPlayed = pick;
    return clip[pick];
}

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
