// PhysicsSystem: characters' bodies pushed out of static geometry. Code moves a character's
// transform every frame (its walk, its place in a formation, root motion), also in frames
// without a physics step, so the push runs after each step and again at the end of every
// frame: a body with pushOutOfStatic never ends a frame inside a solid collider without a body.

#include "platform/physics/physics_system.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"

namespace sw {

void PhysicsSystem::PushOutOfStatic(PhysicsService& physics) {
    for (Rigidbody* rb : bodies_) {
        if (!rb->pushOutOfStatic || !rb->body_ || !rb->isActiveAndEnabled()) continue;
        rb->PushSettings();  // the free axes as the body has them now
        Transform& t = rb->transform();
        const Pose at{t.position(), t.rotation()};
        const PushOutResult out = physics.PushOutOfStatic(rb->body_, at);
        if (!out.inside) continue;
        Pose clear{at.position + out.offset, at.rotation};
        // Squeezed into a gap narrower than itself, the shortest ways out lead into each other:
        // then it goes back to where its body last stood clear.
        if (physics.PushOutOfStatic(rb->body_, clear).inside) {
            const Pose last = physics.BodyPose(rb->body_);
            if (!physics.PushOutOfStatic(rb->body_, Pose{last.position, at.rotation}).inside)
                clear.position = last.position;
        }
        t.SetPosition(clear.position);
        // The body follows at once: a swept move from inside the wall would stay there.
        if (!rb->isKinematic) physics.SetBodyPose(rb->body_, clear, MoveMode::Teleport);
    }
}

}  // namespace sw
