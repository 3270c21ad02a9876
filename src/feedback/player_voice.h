#pragma once
// The player's spoken lines, played by number on one audio source.
// (Being built: this first form takes the calls and logs once.)

#include <vector>

#include "feedback/audio_clips.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class AudioSource;
class GlobalVars;
class PlayerState;

class PlayerVoice : public Component {
public:
    std::vector<AudioClips> AudioList;
    Ref<PlayerState> _player;
    Ref<AudioSource> _source;  // stopped when the player dies
    float sfxVolume = 0.5f;
    Ref<GlobalVars> globalVars;

    // Speaks line id.
    void Speech(int id);
    // Stops the line being spoken.
    void StopTalking();

    static void Describe(TypeBuilder<PlayerVoice>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
