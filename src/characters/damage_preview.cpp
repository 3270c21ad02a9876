/*
 * Runs a small script on timers: the start schedules Place, and Place schedules Hit once the row
 * is built. The spawned objects pass between the two through placed_, where their order decides
 * which damage each one gets. Without a main camera Place stops early and no hit follows.
 */
#include "characters/damage_preview.h"

#include "characters/zombie_controller.h"
#include "characters/zombie_damage_controller.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void DamagePreview::OnStarted() { Invoke("Place", delay); }

void DamagePreview::Place() {
    const Camera* cam = Camera::Main(world());
    if (!cam) {
        log::Warn("DamagePreview: no main camera to place the zombies by");
        return;
    }
    const Transform& eye = cam->transform();
    Vec3 ahead = eye.forward();
    ahead.y = 0;
    ahead = math::Normalized(ahead);
    // Swapping x and z and negating one turns the level forward vector into its right: (0, 0, 1)
    // gives (1, 0, 0).
    const Vec3 right{ahead.z, 0, -ahead.x};
    // The row stands on the ground where the camera sees a little below the screen's middle.
    const Vec3 near = cam->ScreenToWorldPoint({0.5f * cam->pixelWidth(), 0.52f * cam->pixelHeight(), 1.0f});
    const Vec3 far = cam->ScreenToWorldPoint({0.5f * cam->pixelWidth(), 0.52f * cam->pixelHeight(), 2.0f});
    const float drop = near.y - far.y;
    // Extends the line through both points down to y = 0: with near.y 1.5 and far.y 1.4 the drop
    // is 0.1 and the factor 15. If the line does not fall, the row goes depth metres ahead of the
    // camera instead.
    const Vec3 centre = drop > 1e-4f ? near + (far - near) * (near.y / drop) : Vec3(eye.position().x, 0, eye.position().z) + ahead * depth;
    for (int i = 0; i < 3; ++i) {
        Object* z = world().Instantiate("Zombie");
        if (!z) continue;
        // The factor i - 1 runs over -1, 0 and 1, so a spacing of 1.6 centres the row at offsets
        // -1.6, 0 and 1.6.
        z->transform().SetPosition(centre + right * (spacing * float(i - 1)));
        z->transform().SetRotation(math::LookRotation(-ahead, math::kUp));
        placed_.push_back(z);
    }
    Invoke("Hit", hitAfter);
}

void DamagePreview::Hit() {
    for (size_t i = 0; i < placed_.size(); ++i) {
        auto* zombie = placed_[i]->GetComponentInChildren<ZombieController>(true);
        if (!zombie) continue;
        // Navigation is switched off before the damage, so the agent no longer steers the zombie
        // while it reacts.
        if (auto* agent = zombie->object().GetComponent<NavAgent>()) agent->SetEnabled(false);
        switch (i) {
            case 0:
                zombie->boss = true;  // lives through the hit: it loses the arm and stays up
                zombie->_lifeCount = 1;
                zombie->_health = zombie->_healthStarted = 1000;
                zombie->damageCount = 1;  // the next limb in the order: the whole left arm
                zombie->GetHit(true, 0, Vec3(0), 10, false, false, false, TargetBodyPart::Head, true);
                break;
            case 1: zombie->Blow(true); break;
            default: zombie->GetHit(true, 0, Vec3(0), 50, false, false, true, TargetBodyPart::Head, true); break;
        }
    }
}

void DamagePreview::Describe(TypeBuilder<DamagePreview>& t) {
    t.Field("delay", &DamagePreview::delay);
    t.Field("hitAfter", &DamagePreview::hitAfter);
    t.Field("depth", &DamagePreview::depth);
    t.Field("spacing", &DamagePreview::spacing);
    t.Op("Place", &DamagePreview::Place);
    t.Op("Hit", &DamagePreview::Hit);
}

}  // namespace sw
