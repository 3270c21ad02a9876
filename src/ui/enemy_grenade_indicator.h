#pragma once
// The warning marker of a live enemy grenade: every frame while the grenade is out, on
// screen or not, the marker sits at the grenade's screen point clamped into the box of
// the zombie arrows' limits, growing from nothing at 16 m from the player to full size
// at the player. Switching the grenade off hides it.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Camera;
class LevelServices;
class UiRect;

class EnemyGrenadeIndicator : public Component {
public:
    static constexpr float kReach = 16.0f;  // [m] ground distance at which the marker vanishes

    Ref<UiRect> indicator;
    Ref<LevelServices> gamePlayManager;
    Ref<Camera> cameraMain;

    // Takes the level, the main camera and the interface's marker; hides it.
    void Setup(LevelServices* gpm);
    void OnUpdate() override;
    void OnDisabled() override;

    static void Describe(TypeBuilder<EnemyGrenadeIndicator>&) {}

private:
    void Hide();
};

}  // namespace sw
