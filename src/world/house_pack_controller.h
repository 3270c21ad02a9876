#pragma once
// A capturable house: its label alternates between two captions; once the player has entered
// it, its ring fills at spawnSpeed and each full ring brings a painter at the spawn point.

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class TextLabel3D;
class Transform;
class UiImage;

class HousePackController : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<TextLabel3D> worldLabel;
    float priceTagChangeInterval = 5;  // [s, scaled] between caption changes
    std::string priceText;             // the first caption
    std::string weaponText;            // the second caption
    bool showPriceTagText = true;      // the next caption is priceText
    float fillRate = 0;                // [deg, 0..360] the ring's progress
    std::vector<Ref<UiImage>> houseCircleInList;  // the ring's radial fills
    bool captured = false;
    float spawnSpeed = 40;  // [deg/s]
    Ref<Transform> painterSpawnPoint;

    // Empties the ring and starts alternating the captions.
    void OnStarted() override;
    // Fills the ring while captured; a full ring spawns a painter and starts again.
    void OnUpdate() override;
    // The player entering captures the house for good.
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<HousePackController>& t);

private:
    Routine CountdownRoutine();
    void SetRing(float fill);
};

}  // namespace sw
