#pragma once
// Marks a pooled audio source with the sound-effect id it plays (-1 while free), so that a
// repeated effect restarts on its own source instead of piling up.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class AudioTag : public Component {
public:
    int _id = -1;

    static void Describe(TypeBuilder<AudioTag>& t);
};

}  // namespace sw
