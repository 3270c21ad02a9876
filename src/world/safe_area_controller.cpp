#include "world/safe_area_controller.h"

#include <string>

#include "characters/zombie_controller.h"
#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/render/text_label_3d.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

// Marks a zombie that is still escaping as escaped and tells it; returns whether it was
// escaping. The zombie's washing outcome (escapeStatus, Escaped) comes with the zombies' own
// behaviour: until the controller has it, each zombie counts once by a mark kept here.
template <class Zombie>
bool MarkEscaped(Zombie& zombie, std::vector<Ref<ZombieController>>& counted, bool& warned) {
    if constexpr (requires { zombie.escapeStatus; zombie.Escaped(); }) {
        using Status = decltype(zombie.escapeStatus);
        if (zombie.escapeStatus != Status::Escaping) return false;
        zombie.escapeStatus = Status::Escaped;
        zombie.Escaped();
        return true;
    } else {
        for (const auto& c : counted)
            if (c.get() == &zombie) return false;
        counted.emplace_back(&zombie);
        if (!warned) {
            warned = true;
            log::Warn("SafeAreaController: zombies carry no escape state yet; each is counted once");
        }
        return true;
    }
}

}  // namespace

void SafeAreaController::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    if (worldLabel) worldLabel->ClearText();
}

void SafeAreaController::OnTriggerEnter(Collider& other) {
    Object& o = other.object();
    if (!o.CompareTag("Zombie")) return;
    auto* zombie = o.GetComponent<ZombieController>();
    if (!zombie) zombie = o.GetComponentInParent<ZombieController>();
    if (!zombie || !MarkEscaped(*zombie, counted_, warned_)) return;
    escapedCount += 1;
    if (worldLabel) worldLabel->SetText(std::to_string(escapedCount));
}

void SafeAreaController::Describe(TypeBuilder<SafeAreaController>& t) {
    t.Field("_gamePlayManager", &SafeAreaController::_gamePlayManager);
    t.Field("worldLabel", &SafeAreaController::worldLabel);
    t.Field("escapedCount", &SafeAreaController::escapedCount);
}

}  // namespace sw
