#include "feedback/side_kick_voices.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"

namespace sw {

SideKickVoices::SideKickVoices() : CastVoices("SideKickVoices") {}

void SideKickVoices::Describe(TypeBuilder<SideKickVoices>& t) {
    DescribeVoices(t);
    t.Field("_sideKick", &SideKickVoices::_sideKick);
}

}  // namespace sw
