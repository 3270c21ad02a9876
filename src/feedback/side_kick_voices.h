#pragma once
// A sidekick's spoken lines, played by number on one audio source.

#include "feedback/cast_voices.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;

class SideKickVoices : public CastVoices {
public:
    Ref<Object> _sideKick;  // not used

    SideKickVoices();

    static void Describe(TypeBuilder<SideKickVoices>& t);

protected:
    // Lines overlap while the player has sidekicks in range.
    bool MayOverlap() const override;
};

}  // namespace sw
