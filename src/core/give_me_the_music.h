#pragma once
// The stage music player of the level and menu scenes: one looping source; PlayMusic starts
// the track of a stage type (keeping one already playing), EndMusic lets it fade out. Each
// frame it follows the player record's music switch and volume and the slow-motion pitch.

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class AudioSource;
class GlobalVars;

struct musicClass {
    std::string clip;  // sound resource path
    float volume = 1.0f;
    static void Describe(TypeBuilder<musicClass>& t);
};

struct stageMusic {
    std::string name;
    musicClass music;
    static void Describe(TypeBuilder<stageMusic>& t);
};

class GiveMeTheMusic : public Component {
public:
    std::vector<sw::stageMusic> stageMusics;
    Ref<AudioSource> audioSource;
    bool musicEnd = false;
    Ref<GlobalVars> globalVars;
    float currentVolume = 0;
    int stageMusicIndGlobal = 0;

    // Plays the track of stage music type stageMusicInd (an unknown type plays nothing).
    void PlayMusic(int stageMusicInd);
    // Lets the track fade out until the next PlayMusic.
    void EndMusic();

    void OnCreated() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<GiveMeTheMusic>& t);

private:
    // Returns the track entry of type i, or null when the list has none.
    const stageMusic* Track(int i) const;
    float MusicVolume() const;
};

}  // namespace sw
