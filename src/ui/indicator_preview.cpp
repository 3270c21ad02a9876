/*
 * Spawns zombies after a delay and pins them to chosen screen points. Place fills placed_ once,
 * and OnUpdate then rewrites state, distance and position every frame, pairing placed_[i] with
 * zombies[i]. Because the points are screen fractions, the zombies follow the camera as it moves.
 */
#include "ui/indicator_preview.h"

#include "characters/zombie_controller.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {
constexpr float kPreviewDepth = 14.0f;  // [m] in front of the camera
}  // namespace

void IndicatorPreview::OnStarted() { Invoke("Place", delay); }

void IndicatorPreview::Place() {
    if (!Camera::Main(world())) {
        log::Warn("IndicatorPreview: no main camera to place the zombies by");
        return;
    }
    for (size_t i = 0; i < zombies.size(); ++i)
        if (Object* z = world().Instantiate("Zombie")) placed_.push_back(z);
}

void IndicatorPreview::OnUpdate() {
    // Held every frame, from their first frame on: their own start would set them idle.
    const Camera* cam = Camera::Main(world());
    if (!cam) return;
    for (size_t i = 0; i < placed_.size(); ++i) {
        Object* root = placed_[i];
        auto* zombie = root->GetComponentInChildren<ZombieController>(true);
        if (!zombie) continue;
        // Waits for started(), so the controller's own start runs first; the state it sets is
        // overwritten just below.
        if (zombie->started()) zombie->SetEnabled(false);
        if (auto* agent = zombie->object().GetComponent<NavAgent>()) agent->SetEnabled(false);
        zombie->_zombieState = ZombieState::Following;
        const Vec3& at = zombies[i];
        zombie->_targetDistance = at.z;
        // The controller may sit on a child away from the root. Subtracting this offset puts the
        // body, not the root, on the target point.
        const Vec3 body = zombie->transform().position() - root->transform().position();
        // On a 1000 x 500 view, (1.3, 0.7) gives pixel (1300, 350), 300 past the right edge.
        root->transform().SetPosition(
            cam->ScreenToWorldPoint({at.x * cam->pixelWidth(), at.y * cam->pixelHeight(), kPreviewDepth}) - body);
    }
}

void IndicatorPreview::Describe(TypeBuilder<IndicatorPreview>& t) {
    t.Field("delay", &IndicatorPreview::delay);
    t.Field("zombies", &IndicatorPreview::zombies);
    t.Op("Place", &IndicatorPreview::Place);
}

}  // namespace sw
