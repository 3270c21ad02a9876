/*
 * Looks up the level and its own rectangle on first use, then each frame shows or hides its image
 * and moves the rectangle to the pickup.
 */
#include "ui/pick_pointer_indicator.h"

#include "play/level_services.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace sw {

void PickPointerIndicator::OnUpdate() {
    // Retried each frame until a level exists; until then the update ends early and leaves the
    // image as it was.
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    if (!indicatorIcon) indicatorIcon = object().GetComponent<UiRect>();
    LevelServices* gpm = _gamePlayManager.get();
    UiRect* icon = indicatorIcon.get();
    const Camera* cam = Camera::Main(world());
    if (!gpm || !icon || !cam) return;
    Object* ammo = gpm->AmmoPickup();
    // The marker is this object itself, so it hides by its image rather than going inactive.
    UiImage* image = object().GetComponent<UiImage>();
    // Covers both a missing pickup and one switched off, by itself or through a parent.
    const bool out = ammo && ammo->activeInHierarchy();
    if (image) image->SetEnabled(out);
    if (!out) return;
    const Vec3 s = cam->WorldToScreenPoint(ammo->transform().position() + Vec3(1, 0, 0));
    icon->SetScreenPosition({s.x, s.y});
}

}  // namespace sw
