#pragma once
// A marble that, once the player has come close (its trigger volume), is pulled to the player
// ever faster until a magnet deactivator swallows it.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "core/world_enums.h"

namespace sw {

class LevelServices;
class Rigidbody;

class MarbleMagnet : public Component {
public:
    int marbleWeight = 1;
    PHType phType = PHType::Red_0;
    Ref<Rigidbody> rb;
    bool isAvailableFormagnet = false;  // caught by the player; stays set
    Ref<LevelServices> _gamePlayManager;

    // Finds the gameplay manager and the physics body.
    void OnStarted() override;
    // Once caught: velocity toward the player of 2 × max(10 / d, 5) [m/s], d the distance [m].
    void OnUpdate() override;
    // The player inside the volume catches the marble.
    void OnTriggerStay(Collider& other) override;

    static void Describe(TypeBuilder<MarbleMagnet>& t);
};

}  // namespace sw
