#pragma once
// Voices: a speaker's spoken lines, played by number on one audio source; the machinery the
// player's, the armed characters' and the colorable props' voices share. A line is dropped
// while another plays unless the speaker allows lines over lines; in slow motion each line
// halves the source's current pitch (so it compounds until slow motion ends).

#include <string>
#include <vector>

#include "feedback/audio_clips.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/random.h"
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
    // The line ids asked for so far, in order, spoken or not.
    const std::vector<int>& asked() const { return asked_; }

    void OnCreated() override;
    void OnUpdate() override;

protected:
    // Names the speaker's type (for the log).
    explicit Voices(std::string typeName);

    // Tells whether a new line may be laid over one still playing.
    virtual bool MayOverlap() const { return false; }
    // Tells whether the speaker cannot speak at all now (the player dead).
    virtual bool Silenced() const { return false; }
    // Tells whether lines are pitched down in slow motion.
    virtual bool SlowsDown() const { return true; }
    // Plays the chosen clip of entry; by default once over the source.
    virtual void Say(const AudioClips& entry, const std::string& clip);
    // Returns the player record's effects switch (true without a record).
    bool SoundOn() const;

    // Registers the fields and operations every voice has.
    template <class T>
    static void DescribeVoices(TypeBuilder<T>& t);

private:
    std::string typeName_;
    std::vector<int> asked_;
    // Clip variants draw from their own numbers, so that sound settings never change the game's.
    Random clipChoice_{0x7015e5};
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
