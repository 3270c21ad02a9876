#pragma once
// The arrow at the screen's edge that points to a zombie running at the player from
// out of view. Arrows are pooled in the level's _zombieIndicators ("CU" in use, "CE"
// free) and made from the template "ZombieIndicator" under the interface's holder when
// none is free. Each frame the arrow is hidden while the zombie is on screen or not
// following; otherwise it is turned toward the zombie (seen from the player's screen
// point), clamped into the box of the two limit rectangles, and scaled and faded by the
// zombie's distance. Disabling returns the arrow to the pool; enabling again takes one
// back, so a reused zombie never drives an arrow another zombie holds.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Camera;
class CanvasGroup;
class LevelServices;
class UiRect;
class ZombieController;

class ZombieOffScreenIndicator : public Component {
public:
    float distance = 16;  // [m] ground distance at which the arrow has shrunk to nothing
    Ref<UiRect> indicator;
    Ref<UiRect> arrow;  // the indicator's first child
    Ref<CanvasGroup> indicatorCanvasGrp;
    Ref<LevelServices> gamePlayManager;
    Ref<ZombieController> zombieController;
    Ref<Camera> cameraMain;

    void OnStarted() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;

    static void Describe(TypeBuilder<ZombieOffScreenIndicator>& t);

private:
    // Takes a free arrow of the pool, or makes one; hides it.
    void TakeArrow();
    void Hide();
};

}  // namespace sw
