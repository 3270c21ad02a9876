#pragma once
// The shared body of the arrows around the player that point to one thing of the level
// while it is off screen (the ammunition pickup, the next checkpoint): the arrow sits at
// the player's screen point turned toward the thing, its icon turned back so it stays
// upright; on screen, or with the thing switched off, the arrow is hidden. Each kind
// names the interface elements it drives.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Camera;
class LevelServices;
class UiRect;
struct IndicatorElements;

class OffScreenPointer : public Component {
public:
    float distance = 16;  // [m] kept for the authored data; the arrow does not scale
    Ref<UiRect> indicator;
    Ref<UiRect> indicatorIcon;
    Ref<LevelServices> gamePlayManager;
    Ref<Camera> cameraMain;

    // Takes the level, the main camera and this kind's elements; hides the arrow.
    void Setup(LevelServices* gpm);
    void OnUpdate() override;
    void OnDisabled() override;

    template <class T>
    static void DescribePointer(TypeBuilder<T>& t) {
        t.Field("distance", &T::distance);
    }

protected:
    // Takes this kind's arrow and icon from the interface.
    virtual void TakeElements(const IndicatorElements& ui) = 0;
    void Hide();
};

}  // namespace sw
