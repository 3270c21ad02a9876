/*
 * Registers the tag's id as a field for reflection.
 */
#include "feedback/audio_tag.h"

namespace sw {

void AudioTag::Describe(TypeBuilder<AudioTag>& t) { t.Field("_id", &AudioTag::_id); }

}  // namespace sw
