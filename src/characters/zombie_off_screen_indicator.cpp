/*
 * Gives each zombie one arrow from a shared pool and updates it every frame. Ownership is held
 * only in the arrow's tag: TakeArrow marks it in use, OnDisabled marks it free. OnStarted must
 * find the level services before it takes an arrow, and OnUpdate does nothing while the zombie has
 * none.
 */
#include "characters/zombie_off_screen_indicator.h"

#include <algorithm>

#include "characters/off_screen_projection.h"
#include "characters/zombie_controller.h"
#include "play/level_hud.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"

namespace sw {

namespace {

constexpr const char* kInUse = "CU";
constexpr const char* kFree = "CE";
constexpr const char* kArrowTemplate = "ZombieIndicator";

}  // namespace

void ZombieOffScreenIndicator::OnStarted() {
    gamePlayManager = LevelServices::Of(world());
    zombieController = object().GetComponent<ZombieController>();
    cameraMain = Camera::Main(world());
    TakeArrow();
}

// On the first enabling started() is still false, and OnStarted takes the arrow instead.
void ZombieOffScreenIndicator::OnEnabled() {
    // After the first start its arrow went back to the pool when it was disabled, and another
    // zombie may hold it now: take a free one again.
    if (started()) TakeArrow();
}

void ZombieOffScreenIndicator::TakeArrow() {
    // Cleared first, so that any early return below leaves no hold on an arrow that another zombie
    // may own.
    indicator = nullptr;
    arrow = nullptr;
    indicatorCanvasGrp = nullptr;
    LevelServices* gpm = gamePlayManager.get();
    if (!gpm) return;
    Object* taken = nullptr;
    for (const Ref<Object>& o : gpm->_zombieIndicators)
        if (o && o->CompareTag(kFree)) {
            taken = o.get();
            break;
        }
    if (!taken) {
        const IndicatorElements ui = gpm->_gameUIManager ? gpm->_gameUIManager->Indicators() : IndicatorElements{};
        if (!ui.zombieIndicatorHolder) return;
        taken = world().Instantiate(kArrowTemplate, ui.zombieIndicatorHolder);
        if (!taken) return;
        // New arrows join the pool for good, so it grows only when every arrow in it is in use.
        gpm->_zombieIndicators.emplace_back(taken);
    }
    taken->SetTag(kInUse);
    indicator = taken->GetComponent<UiRect>();
    if (taken->transform().childCount() > 0)
        arrow = taken->transform().GetChild(0)->object().GetComponent<UiRect>();
    indicatorCanvasGrp = taken->GetComponent<CanvasGroup>();
    Hide();
}

void ZombieOffScreenIndicator::Hide() {
    if (indicator) indicator->object().SetActive(false);
}

void ZombieOffScreenIndicator::OnUpdate() {
    UiRect* ind = indicator.get();
    if (!ind) return;
    LevelServices* gpm = gamePlayManager.get();
    ZombieController* zombie = zombieController.get();
    // Looked up again whenever the reference is empty, for instance when no main camera existed at
    // the start.
    if (!cameraMain) cameraMain = Camera::Main(world());
    Camera* cam = cameraMain.get();
    if (!gpm || !zombie || !cam || !gpm->_playerController) return;

    const Vec3 s = OffScreenProjection::ScreenPoint(*cam, transform().position());
    const Vec3 c = cam->WorldToScreenPoint(gpm->_playerController->transform().position() + Vec3(0, 0.5f, 0));
    if (OffScreenProjection::StrictlyOnScreen(*cam, s) || zombie->_zombieState != ZombieState::Following) {
        Hide();
        return;
    }
    if (arrow) arrow->SetLocalAngle(OffScreenProjection::ArrowAngle(c, s));
    const IndicatorElements ui = gpm->_gameUIManager ? gpm->_gameUIManager->Indicators() : IndicatorElements{};
    // Without both limit rectangles the projected point is used unclamped.
    Vec2 at{s.x, s.y};
    if (ui.zombieIndicatorDownLeftLimit && ui.zombieIndicatorUpRightLimit)
        at = OffScreenProjection::Clamp(at, ui.zombieIndicatorDownLeftLimit->screenPosition(),
                                        ui.zombieIndicatorUpRightLimit->screenPosition());
    // With distance 16, a zombie 4 away gives k = 0.75 and alpha 1.5, so fully opaque; at 12 away
    // k = 0.25 and alpha 0.5; from 16 on both are 0. A distance of zero or less gives 0 and avoids
    // the division.
    const float k = distance > 0 ? std::clamp((distance - zombie->_targetDistance) / distance, 0.0f, 1.0f) : 0.0f;
    ind->object().SetActive(true);
    ind->SetScreenPosition(at);
    ind->transform().SetLocalScale({k, k, k});
    if (indicatorCanvasGrp) indicatorCanvasGrp->alpha = 2 * k;  // above 1 counts as opaque
}

// Hidden before it is marked free, so the pool gets back an inactive arrow.
void ZombieOffScreenIndicator::OnDisabled() {
    Hide();
    if (indicator) indicator->object().SetTag(kFree);
}

void ZombieOffScreenIndicator::Describe(TypeBuilder<ZombieOffScreenIndicator>& t) {
    t.Field("distance", &ZombieOffScreenIndicator::distance);
}

}  // namespace sw
