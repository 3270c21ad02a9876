#include "minigame/ufo_collision_checker.h"

#include <string>

#include "minigame/x1x2_game_controller.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layer_table.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "ui/game_ui_manager.h"

namespace sw {

namespace {

constexpr const char* kTargetTag = "Breakable";
constexpr const char* kTargetLayer = "Breakable";
constexpr float kDropAfter = 0.1f;  // [s, scaled] from the strike to the drop

}  // namespace

void UFOCollisionChecker::OnStarted() {
    World& w = world();
    _myTransform = &transform();
    _gamePlayManager = LevelServices::Of(w);
    _X1X2GameController = w.FindObjectOfType<X1X2GameController>();
    if (!rb) rb = object().GetComponent<Rigidbody>();
}

void UFOCollisionChecker::OnTriggerEnter(Collider& other) {
    const Object& o = other.object();
    if (!o.CompareTag(kTargetTag) || o.layer() != world().layers().NameToLayer(kTargetLayer)) return;
    // The first strike only: a second one would drop the UFO again, skip a number and win
    // the level twice.
    if (struck_) return;
    struck_ = true;
    log::Debug("Değdi");
    X1X2GameController* game = _X1X2GameController.get();
    if (game) {
        if (_gamePlayManager)
            if (auto* ui = dynamic_cast<GameUIManager*>(_gamePlayManager->_gameUIManager.get()))
                ui->ShowImportantMessage("X" + std::to_string(game->order));
        game->order += 1;
    }
    StartRoutine(Die());
}

Routine UFOCollisionChecker::Die() {
    co_await Wait(kDropAfter);
    X1X2GameController* game = _X1X2GameController.get();
    // A UFO the column no longer holds changes nothing of the game.
    if (game && game->Remove(transform())) game->ChangeFollowedUFO();
    if (rb) {
        rb->isKinematic = false;
        rb->useGravity = true;
    }
    co_await NextFrame();
}

void UFOCollisionChecker::Describe(TypeBuilder<UFOCollisionChecker>& t) {
    t.Field("_myTransform", &UFOCollisionChecker::_myTransform);
    t.Field("_gamePlayManager", &UFOCollisionChecker::_gamePlayManager);
    t.Field("_X1X2GameController", &UFOCollisionChecker::_X1X2GameController);
    t.Field("rb", &UFOCollisionChecker::rb);
}

}  // namespace sw
