#pragma once
// An armed enemy's spoken lines, played by number on one audio source.
// (Being built: this first form takes the calls and logs once.)

#include <vector>

#include "feedback/audio_clips.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class AudioSource;
class LevelServices;
class GlobalVars;
class Object;

class EnemyVoices : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<Component> _gamePlayManagerHyper;
    std::vector<AudioClips> AudioList;
    Ref<Object> _enemy;  // not used
    Ref<AudioSource> _source;
    float sfxVolume = 0.5f;
    Ref<GlobalVars> globalVars;

    // Takes the gameplay manager of the level that starts.
    void SetGamePlayManager(LevelServices* gpm);
    // Speaks line id.
    void Speech(int id);
    // Stops the line being spoken.
    void StopTalking();

    static void Describe(TypeBuilder<EnemyVoices>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
