#pragma once
// The stage music player of the level and menu scenes. Its playback comes with the
// sound issue; the fields are here so scenes can author it and managers find it.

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

    // Not built yet: logs once.
    void EndMusic();

    static void Describe(TypeBuilder<GiveMeTheMusic>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
