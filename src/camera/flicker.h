#pragma once
// Gets rid of a defeated character's body: sinks it into the ground, or blinks its visible
// parts faster and faster, and then hides the object.

#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/material_asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class MaterialAsset;

class Flicker : public Component {
public:
    float flickerSpeedStart = 15;
    float flickerSpeedEnd = 35;
    float Duration = 0.75f;           // [s] of the blinking
    std::vector<Ref<Object>> GFX;     // the body's visible parts; the first one sinks
    std::vector<AssetRef<MaterialAsset>> _flickMaterials;  // authored with the body; not read

    // After delay [s], sinks the object toward y = -3 for about 4 s, then hides it.
    void FlickerRoutine(float delay);
    // After delay [s], blinks GFX faster and faster for Duration, then hides the object.
    void FlickerRoutineWithoutMove(float delay);

    static void Describe(TypeBuilder<Flicker>& t);

private:
    Routine Sink(float delay);
    Routine Blink(float delay);
};

}  // namespace sw
