/*
 * Each frame projects this object's position and the player's to the screen, then hides the arrow
 * or places and turns it. Setup must come first, because OnUpdate does nothing until the level and
 * the arrow are set.
 */
#include "ui/off_screen_pointer.h"

#include "characters/off_screen_projection.h"
#include "play/level_hud.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_rect.h"

namespace sw {

void OffScreenPointer::Setup(LevelServices* gpm) {
    gamePlayManager = gpm;
    cameraMain = Camera::Main(world());
    if (gpm && gpm->_gameUIManager) TakeElements(gpm->_gameUIManager->Indicators());
    Hide();
}

void OffScreenPointer::Hide() {
    if (indicator) indicator->object().SetActive(false);
}

void OffScreenPointer::OnUpdate() {
    UiRect* arrow = indicator.get();
    LevelServices* gpm = gamePlayManager.get();
    if (!arrow || !gpm || !gpm->_playerController) return;
    // Looks the camera up again when Setup found none or the reference has become empty.
    if (!cameraMain) cameraMain = Camera::Main(world());
    const Camera* cam = cameraMain.get();
    if (!cam) return;
    const Vec3 s = OffScreenProjection::ScreenPoint(*cam, transform().position());
    if (OffScreenProjection::StrictlyOnScreen(*cam, s)) {
        Hide();
        return;
    }
    // The anchor is raised by 0.5 above the player's position; both the arrow's place and its
    // angle start from this point.
    const Vec3 c = cam->WorldToScreenPoint(gpm->_playerController->transform().position() + Vec3(0, 0.5f, 0));
    const float angle = OffScreenProjection::ArrowAngle(c, s);
    arrow->object().SetActive(true);
    arrow->SetScreenPosition({c.x, c.y});
    arrow->SetLocalAngle(angle);
    // With the arrow at 30, the icon gets -30 and the two turns cancel out.
    if (indicatorIcon) indicatorIcon->SetLocalAngle(-angle);
}

void OffScreenPointer::OnDisabled() { Hide(); }

}  // namespace sw
