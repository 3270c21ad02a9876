#include "feedback/colorable_voices.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"

namespace sw {

ColorableVoices::ColorableVoices() : CastVoices("ColorableVoices") {}

void ColorableVoices::Describe(TypeBuilder<ColorableVoices>& t) { DescribeVoices(t); }

}  // namespace sw
