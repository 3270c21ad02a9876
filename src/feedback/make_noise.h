#pragma once
// The sound effects of the game, played by number from a pool of audio sources.
// (Being built: this first form takes the calls and logs once; id 0 plays nothing.)

#include <string>
#include <vector>

#include "feedback/audio_clips.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class AudioSource;
class AudioTag;
class GlobalVars;

class MakeNoise : public Component {
public:
    std::vector<Ref<AudioSource>> _sources;
    std::vector<Ref<Component>> _audiotagss;
    int _sourceCount = 10;
    std::vector<AudioClips> AudioList;
    float sfxVolume = 1;
    Ref<GlobalVars> globalVars;

    // Plays sound effect id (0 plays nothing).
    void PlaySFX(int id);
    // Stops every effect that is playing.
    void StopAllSounds();

    // The ids asked for so far, in order (0 excluded): what tests and the sound issue read.
    const std::vector<int>& played() const { return played_; }

    static void Describe(TypeBuilder<MakeNoise>& t);

private:
    std::vector<int> played_;
    bool warned_ = false;
};

}  // namespace sw
