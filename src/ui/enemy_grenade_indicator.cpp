#include "ui/enemy_grenade_indicator.h"

#include <algorithm>

#include "characters/off_screen_projection.h"
#include "core/utilitiess.h"
#include "play/level_hud.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_rect.h"

namespace sw {

void EnemyGrenadeIndicator::Setup(LevelServices* gpm) {
    gamePlayManager = gpm;
    cameraMain = Camera::Main(world());
    if (gpm && gpm->_gameUIManager) indicator = gpm->_gameUIManager->Indicators().enemyGrenadeIndicator;
    Hide();
}

void EnemyGrenadeIndicator::Hide() {
    if (indicator) indicator->object().SetActive(false);
}

void EnemyGrenadeIndicator::OnUpdate() {
    UiRect* marker = indicator.get();
    LevelServices* gpm = gamePlayManager.get();
    if (!marker || !gpm || !gpm->_playerController) return;
    if (!cameraMain) cameraMain = Camera::Main(world());
    const Camera* cam = cameraMain.get();
    if (!cam) return;
    const Vec3 at = transform().position();
    const Vec3 s = OffScreenProjection::ScreenPoint(*cam, at);
    Vec2 p{s.x, s.y};
    const IndicatorElements ui = gpm->_gameUIManager ? gpm->_gameUIManager->Indicators() : IndicatorElements{};
    if (ui.zombieIndicatorDownLeftLimit && ui.zombieIndicatorUpRightLimit)
        p = OffScreenProjection::Clamp(p, ui.zombieIndicatorDownLeftLimit->screenPosition(),
                                       ui.zombieIndicatorUpRightLimit->screenPosition());
    const float d = Utilitiess::Distance(at, gpm->_playerController->transform().position());
    const float k = std::clamp((kReach - d) * 0.0625f, 0.0f, 1.0f);
    marker->object().SetActive(true);
    marker->SetScreenPosition(p);
    marker->transform().SetLocalScale({k, k, k});
}

void EnemyGrenadeIndicator::OnDisabled() { Hide(); }

}  // namespace sw
