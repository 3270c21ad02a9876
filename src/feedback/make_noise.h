#pragma once
// The sound effects of the game, played by number from a pool of audio sources. Every entry
// of AudioList with the asked id plays, each on its own source; a repeated effect restarts on
// the source that plays it; the effects volume of the player record applies to sounds already playing, at once.

#include <string>
#include <vector>

#include "feedback/audio_clips.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/random.h"
#include "platform/scene/ref.h"

namespace sw {

class AudioSource;
class AudioTag;
class GlobalVars;

class MakeNoise : public Component {
public:
    std::vector<Ref<AudioSource>> _sources;
    std::vector<Ref<AudioTag>> _audiotagss;
    int _sourceCount = 10;
    std::vector<AudioClips> AudioList;
    float sfxVolume = 1;
    Ref<GlobalVars> globalVars;

    // Plays sound effect id (0 plays nothing).
    void PlaySFX(int id);
    // Stops every effect that is playing.
    void StopAllSounds();

    // One effect asked for: its id and the real time [s since start-up] it was asked at.
    struct Played {
        int id = 0;
        double realTime = 0;
    };
    // The ids asked for so far, in order (0 excluded).
    const std::vector<int>& played() const { return played_; }
    // The same with their times.
    const std::vector<Played>& history() const { return history_; }

    void OnCreated() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<MakeNoise>& t);

private:
    // Returns the pool index to play id on, passing over the sources in takenNow.
    size_t ChooseSource(int id, const std::vector<size_t>& takenNow);
    // Returns the record's effects volume (1 without a record).
    float EffectsVolume() const;

    std::vector<int> played_;
    std::vector<Played> history_;
    std::vector<float> baseVolumes_;  // per source: entry volume × sfxVolume of what it plays
    // Clip variants draw from their own numbers, so that sound settings never change the game's.
    Random clipChoice_{0x5f0a11};
};

}  // namespace sw
