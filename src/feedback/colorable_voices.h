#pragma once
// The colorable props' spoken lines, played by number on one audio source.

#include "feedback/cast_voices.h"
#include "platform/reflect/type_builder.h"

namespace sw {

class ColorableVoices : public CastVoices {
public:
    ColorableVoices();

    static void Describe(TypeBuilder<ColorableVoices>& t);

protected:
    // A looping entry (the painting sound) becomes the source's clip and repeats.
    void Say(const AudioClips& entry, const std::string& clip) override;
};

}  // namespace sw
