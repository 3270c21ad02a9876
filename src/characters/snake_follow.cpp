/*
 * Moves a chain of parts behind a steered head and lets it grow at the tail. Each frame Move
 * shifts the head and then the parts in list order, and OnUpdate may then append one. Both go
 * through Headless first, since the first entry of bodyParts is the base of every step.
 */
#include "characters/snake_follow.h"

#include <algorithm>

#include "platform/assets/template_asset.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

// An empty list and an empty first reference count alike. Move asks every frame, so warned_ keeps
// the log to one line.
bool SnakeFollow::Headless() {
    if (!bodyParts.empty() && bodyParts.front()) return false;
    // Without its head a chain has nothing to move or grow from.
    if (!warned_) log::Warn("SnakeFollow on " + object().name() + ": bodyParts holds no head; the chain stays still");
    warned_ = true;
    return true;
}

void SnakeFollow::OnStarted() {
    // Counting starts at 1 because the head is already there: beginSize 4 adds three parts, 0 or 1
    // adds none.
    for (int i = 1; i < beginSize; ++i) AddBodyPart();
}

void SnakeFollow::AddBodyPart() {
    if (Headless() || !bodyTemplate) return;
    Transform* last = bodyParts.back().get();
    if (!last) return;
    Object* part = world().Instantiate(*bodyTemplate, &transform(), false);
    if (!part) return;
    part->transform().SetPositionAndRotation(last->position(), last->rotation());
    bodyParts.emplace_back(&part->transform());
}

void SnakeFollow::OnUpdate() {
    Move();
    const InputService* input = world().GetService<InputService>();
    if (input && input->IsKeyDown(Key::Q)) AddBodyPart();
}

void SnakeFollow::Move() {
    if (Headless()) return;
    World& w = world();
    const InputService* input = w.GetService<InputService>();
    const float dt = static_cast<float>(w.clock().deltaTime());
    const float s = input && input->IsKeyDown(Key::W) ? speed * 2 : speed;
    Transform& head = *bodyParts.front();
    head.SetPosition(head.position() + head.forward() * (s * w.clock().smoothDeltaTime()));
    const float turn = input ? input->GetAxis("Horizontal") : 0.0f;
    if (turn != 0) head.SetRotation(head.rotation() * math::AngleAxis(rotationSpeed * dt * turn, math::kUp));

    // Front to back, so each part follows a neighbour that has already moved this frame.
    for (size_t i = 1; i < bodyParts.size(); ++i) {
        PrevBodyPart = bodyParts[i - 1];
        curBodyPart = bodyParts[i];
        // A gap also halts the part right behind it, which has lost its leader.
        if (!PrevBodyPart || !curBodyPart) continue;  // a part destroyed this frame
        Transform& prev = *PrevBodyPart;
        Transform& cur = *curBodyPart;
        dis = math::Distance(prev.position(), cur.position());
        // With speed 0.2, a frame of 0.02 s and a gap equal to minDistance, t is 0.004; twice the
        // gap gives 0.008. A minDistance of 0 would divide by zero, so it takes the cap.
        const float t = minDistance > 0 ? std::min(s * dt * dis / minDistance, 0.5f) : 0.5f;
        const Vec3 goal{prev.position().x, head.position().y, prev.position().z};
        cur.SetPosition(math::Slerp(cur.position(), goal, t));
        cur.SetRotation(math::Slerp(cur.rotation(), prev.rotation(), t));
    }
}

void SnakeFollow::Describe(TypeBuilder<SnakeFollow>& t) {
    t.Field("bodyParts", &SnakeFollow::bodyParts);
    t.Field("minDistance", &SnakeFollow::minDistance);
    t.Field("beginSize", &SnakeFollow::beginSize);
    t.Field("speed", &SnakeFollow::speed);
    t.Field("rotationSpeed", &SnakeFollow::rotationSpeed);
    t.Field("bodyTemplate", &SnakeFollow::bodyTemplate);
    t.Op("AddBodyPart", &SnakeFollow::AddBodyPart);
    t.Op("Move", &SnakeFollow::Move);
}

}  // namespace sw
