#pragma once
// A shipped level with painters (Level5 "Paint Party", or Level3's soldier followers), loaded by
// its template number, with its painters and colorables at hand and a counting interface in
// place of the real one for the losses.

#include <string>
#include <vector>

#include "level/static_painter_setup.h"
#include "painting/colorable_controller.h"
#include "painting/painter_controller.h"
#include "platform/navigation/nav_agent.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "play/level_hud.h"
#include "support/game_world_fixture.h"

namespace sw::testing {

// The levels' template numbers.
inline constexpr int kPaintParty = 5;
inline constexpr int kCongaLine = 3;

// Counts the interface calls painting makes; the rest do nothing.
class CountingHud : public LevelHud {
public:
    int gameOvers = 0;
    int lastColorInd = -1;
    void UpdateCoinCountText() override {}
    void UpdateGemCountText() override {}
    void HeadShot() override {}
    void GameOver(int colorInd) override {
        ++gameOvers;
        lastColorInd = colorInd;
    }
    void Pause() override {}
    void HideMovementHints() override {}
};

class PaintingLevel : public GameWorldFixture<> {
protected:
    explicit PaintingLevel(const std::string& prefix) : GameWorldFixture(prefix) {}

    // Loads level template number and lets the player act (painters join only then).
    void Load(int number) {
        const int place = PlaceOf(*world, number);
        ASSERT_GT(place, 0) << "Level" << number << " is not in the level order";
        StartLevel(place);
        gpm->_playerInput = true;
    }
    std::vector<PainterController*> Painters() const {
        std::vector<PainterController*> out;
        for (auto* s : world->FindObjectsOfType<StaticPainterSetup>())
            if (PainterController* p = s->staticPainter.painterController.get()) out.push_back(p);
        return out;
    }
    PainterController* Painter(const std::string& placement) const {
        for (auto* s : world->FindObjectsOfType<StaticPainterSetup>())
            if (s->object().name() == placement) return s->staticPainter.painterController.get();
        return nullptr;
    }
    ColorableController* Colorable(const std::string& name) const {
        for (auto* c : world->FindObjectsOfType<ColorableController>())
            if (c->object().name() == name) return c;
        return nullptr;
    }
    // Puts a painter's body (and its agent) at pos.
    static void Put(PainterController* p, Vec3 pos) {
        if (p->_agent) p->_agent->PlaceAt(pos);
        p->transform().SetPosition(pos);
    }
    // Walks the player beside the painter so that it joins, and steps until it has.
    void Join(PainterController* p) {
        player->transform().SetPosition(p->transform().position() + Vec3(0.5f, 0, 0));
        RunFrames(*world, 3);
    }
    // Puts a counting interface in place of the level's.
    CountingHud* CountLosses() {
        hud = world->CreateObject("CountingHud")->AddComponent<CountingHud>();
        gpm->_gameUIManager = hud;
        return hud;
    }

    CountingHud* hud = nullptr;
};

}  // namespace sw::testing
