/*
 * Runs two independent activities for a house: a routine that swaps the label's caption from the
 * start, and a ring that fills frame by frame once the player has entered. The ring's progress is
 * kept in degrees and shown as a fraction of 360. No method here ends the capture, so one full
 * ring follows another.
 */
#include "world/house_pack_controller.h"

#include <algorithm>
#include <cmath>

#include "play/level_services.h"
#include "platform/physics/collider.h"
#include "platform/render/text_label_3d.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"

namespace sw {

void HousePackController::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    SetRing(0);
    StartRoutine(CountdownRoutine());
}

Routine HousePackController::CountdownRoutine() {
    while (true) {
        // The flag is read before it flips, so between changes it names the caption due next; it
        // flips even without a label.
        if (worldLabel) worldLabel->SetText(showPriceTagText ? priceText : weaponText);
        showPriceTagText = !showPriceTagText;
        co_await Wait(priceTagChangeInterval);
    }
}

void HousePackController::OnTriggerEnter(Collider& other) {
    if (!captured && other.object().CompareTag("Player")) captured = true;
}

void HousePackController::OnUpdate() {
    if (!captured) return;
    fillRate = std::clamp(fillRate + spawnSpeed * world().clock().deltaTime(), 0.0f, 360.0f);
    const float fill = fillRate / 360.0f;
    SetRing(fill);
    // The tolerance counts the ring as full from about 356.4 degrees, which at 40 degrees per
    // second takes roughly 8.9 s.
    if (std::fabs(fill - 1.0f) <= 0.01f) {
        // The reset does not depend on the spawn, so a full ring without a manager or spawn point
        // starts over without a painter.
        fillRate = 0;
        if (_gamePlayManager && painterSpawnPoint) _gamePlayManager->SpawnPainter(painterSpawnPoint->position());
    }
}

void HousePackController::SetRing(float fill) {
    for (auto& image : houseCircleInList)
        if (image) image->SetFillAmount(fill);
}

void HousePackController::Describe(TypeBuilder<HousePackController>& t) {
    t.Field("_gamePlayManager", &HousePackController::_gamePlayManager);
    t.Field("worldLabel", &HousePackController::worldLabel);
    t.Field("priceTagChangeInterval", &HousePackController::priceTagChangeInterval);
    t.Field("priceText", &HousePackController::priceText);
    t.Field("weaponText", &HousePackController::weaponText);
    t.Field("showPriceTagText", &HousePackController::showPriceTagText);
    t.Field("fillRate", &HousePackController::fillRate);
    t.Field("houseCircleInList", &HousePackController::houseCircleInList);
    t.Field("captured", &HousePackController::captured);
    t.Field("spawnSpeed", &HousePackController::spawnSpeed);
    t.Field("painterSpawnPoint", &HousePackController::painterSpawnPoint);
}

}  // namespace sw
