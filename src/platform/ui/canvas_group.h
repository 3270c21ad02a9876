#pragma once
// Opacity and interactivity for a whole subtree of widgets. Opacities of nested groups
// multiply; each group's alpha counts clamped to 0..1, so values above 1 act as fully
// opaque (an indicator's opacity of 2k). A group that is not interactable makes every
// button and slider below it inert (drawn with their disabled tint); one that does not
// block raycasts lets the pointer through to what lies beneath. A disabled group counts
// as absent.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;         // [0..1; above 1 counts as 1] animated as "alpha"
    bool interactable = true;
    bool blocksRaycasts = true;

    // Sets alpha (operation "SetAlpha").
    void SetAlpha(float a) { alpha = a; }
    // Sets interactable (operation "SetInteractable").
    void SetInteractable(bool on) { interactable = on; }

    static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace sw
