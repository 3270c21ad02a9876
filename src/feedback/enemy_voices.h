#pragma once
// An armed enemy's spoken lines, played by number on one audio source.

#include "feedback/cast_voices.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;

class EnemyVoices : public CastVoices {
public:
    Ref<Object> _enemy;  // not used

    EnemyVoices();

    static void Describe(TypeBuilder<EnemyVoices>& t);

protected:
    // Lines overlap while the player has enemies in range.
    bool MayOverlap() const override;
};

}  // namespace sw
