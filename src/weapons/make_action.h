#pragma once
// What the player's storm cloud does to a breakable or colorable object it strikes: push it
// (AddForce), set it burning (Burn), break it (Break: a hit on its breakable controller, then
// damage and an impact through its fracture component) or nothing yet (FillColor).

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Collider;
class LevelServices;
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
class Transform;

enum class ActionType : int { AddForce = 0, Burn = 1, Break = 2, FillColor = 3 };

class MakeAction : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    ActionType actionType = ActionType::AddForce;
    Ref<ParticleEffect> burn;
    Ref<Rigidbody> rigidbody;
    Ref<MeshRenderer> renderer;
    float jumpForce = 35;
    int rounds = 1;
    float strength = 2;  // push of an impact [N·s per m of push vector]
    float radius = 1;    // [m] of damage and impact
    bool affectInactive = true;
    bool demolishCluster = true;
    bool affectRigidBodies = true;
    float damage = 1;
    bool debris = true;
    bool dust = true;
    bool flash = true;
    int mask = -1;  // layers an impact reaches
    std::string tagFilter;
    bool showRay = false;
    bool showHit = false;
    bool shooting = false;
    std::vector<Ref<Collider>> impactColliders;

    void OnStarted() override;
    // Acts on target (the struck object), seen from my (the striker).
    void ExecuteAction(Transform* my, Transform* target);

    static void Describe(TypeBuilder<MakeAction>& t);

private:
    void Break(Transform& my, Transform& target);
    void PlaySfx(int id);
};

}  // namespace sw
