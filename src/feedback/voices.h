#pragma once
// Voices: a speaker's spoken lines, played by number on one audio source; the machinery the
// player's, the armed characters' and the colorable props' voices share.
// (Being built: this first form takes the calls and logs once.)

#include <string>
#include <vector>

#include "feedback/audio_clips.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class AudioSource;
class GlobalVars;

class Voices : public Component {
public:
    std::vector<AudioClips> AudioList;
    Ref<AudioSource> _source;  // stopped when the speaker dies
    float sfxVolume = 0.5f;
    Ref<GlobalVars> globalVars;

    // Speaks line id.
    void Speech(int id);
    // Stops the line being spoken.
    void StopTalking();

protected:
    // Names the speaker's type (for the log).
    explicit Voices(std::string typeName);

    // Registers the fields and operations every voice has.
    template <class T>
    static void DescribeVoices(TypeBuilder<T>& t);

private:
    std::string typeName_;
    bool warned_ = false;
};

template <class T>
void Voices::DescribeVoices(TypeBuilder<T>& t) {
    t.Field("AudioList", &Voices::AudioList);
    t.Field("_source", &Voices::_source);
    t.Field("sfxVolume", &Voices::sfxVolume);
    t.Field("globalVars", &Voices::globalVars);
    t.Op("Speech", &Voices::Speech);
    t.Op("StopTalking", &Voices::StopTalking);
}

}  // namespace sw
