/*
 * Gives the UFO runners their shared input and camera helpers, each with a fallback when a
 * service, camera or template is absent. A runner looks up its partners once at its start, then
 * reads the stick, flattens the camera's heading and reports the input's strength every frame it
 * runs.
 */
#include "minigame/ufo_steering.h"

#include "platform/assets/asset_database.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "ui/game_ui_manager.h"

namespace sw::ufo {

Stick ReadStick(const World& world) {
    const InputService* input = world.GetService<InputService>();
    if (!input) return {};
    return Stick{input->GetAxis("Horizontal"), input->GetAxis("Vertical")};
}

Object* MakeBloodParticle(World& world) {
    if (!world.hasAssets() || !world.assets().Exists("BloodParticle")) return nullptr;
    Object* blood = world.Instantiate("BloodParticle");
    if (blood) blood->SetActive(false);
    return blood;
}

// Lets the header's template reach the level with LevelServices only forward-declared there.
LevelServices* LevelOf(const World& world) { return LevelServices::Of(world); }

Transform* MainCameraTransform(World& world) {
    Camera* camera = Camera::Main(world);
    return camera ? &camera->transform() : nullptr;
}

Vec3 FlatForward(const Transform* camera) {
    Vec3 f = camera ? camera->forward() : math::kForward;
    f.y = 0;
    f = math::Normalized(f);
    // A camera looking straight up or down has no ground direction left, so +z stands in.
    return math::Length(f) > 0 ? f : math::kForward;
}

void NoteFirstInput(LevelServices* level, float magnitude) {
    // The magnitude is squared: a stick at 0.3 gives 0.09 and is ignored, 0.4 gives 0.16 and
    // counts. The level's flag makes this happen once.
    if (magnitude <= kFirstInput || !level || level->_playerInput) return;
    level->_playerInput = true;
    // The hands only: the level's progress bar stays, as the column flies on.
    if (auto* ui = dynamic_cast<GameUIManager*>(level->_gameUIManager.get())) {
        if (ui->handPointerMovementDrag) ui->handPointerMovementDrag->SetActive(false);
        if (ui->handPointerMovementswipe) ui->handPointerMovementswipe->SetActive(false);
    }
}

}  // namespace sw::ufo
