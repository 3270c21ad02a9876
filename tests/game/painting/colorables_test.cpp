// Colorable props on "Paint Party": the target of the moment by paintOrder (ties in list
// order), the fill by painter entries (10 s for one, 10/n for n, 20/n in first-person mode,
// never without one), filling by the paint gun's hits (whole damage, the count of hits, money
// always), and the level won and paid once when the last prop is painted, money thrown only
// by the prop that pays.

#include <gtest/gtest.h>

#include <cmath>

#include "core/game_datas.h"
#include "core/global_vars.h"
#include "painting_level.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "ui/game_ui_manager.h"
#include "weapons/shot_log.h"
#include "weapons/shot_targets.h"
#include "world/dollar_collect.h"

namespace sw {
namespace {

using testing::kPaintParty;
const char* const kProps[] = {"HouseFront", "Car", "Fence", "Statue"};

class ColorablesTest : public testing::PaintingLevel {
protected:
    ColorablesTest() : PaintingLevel("sw-colorables") {}
    // Paint Party with its painters put away, so that only the test fills the props.
    void LoadQuiet() {
        Load(kPaintParty);
        for (PainterController* p : Painters()) p->object().SetActive(false);
    }
    int globalsCoins() const { return GlobalVars::FindOrCreate(*world)->gameData->coinCount; }
    float Fill(ColorableController* c) const { return c->_renderer->GetFloat(c->shaderMaterial, "_fillAmount"); }
    // The props whose pooled money is out and may be collected.
    int MoneyOut() const {
        int n = 0;
        for (auto& m : gpm->_colorableDollarFXs)
            if (m && m->activeSelf())
                if (auto* d = m->GetComponentInChildren<DollarCollect>(); d && d->canCollectible) ++n;
        return n;
    }
};

// The lowest paintOrder is the target; among equals the first in the list.
TEST_F(ColorablesTest, TheTargetIsTheLowestPaintOrderAndTiesKeepListOrder) {
    LoadQuiet();
    ASSERT_EQ(gpm->_allColorableObjects.size(), 4u);
    EXPECT_TRUE(Colorable("HouseFront")->thisIsActive);
    struct Case {
        int orders[4];  // for the props in list order
        int expected;   // index in list order of the new target
    };
    const Case cases[] = {{{3, 1, 2, 0}, 3}, {{1, 0, 0, 2}, 1}, {{5, 5, 5, 5}, 0}, {{2, 1, 1, 1}, 1}};
    for (const Case& c : cases) {
        for (size_t i = 0; i < 4; ++i) {
            gpm->_allColorableObjects[i]->paintOrder = c.orders[i];
            gpm->_allColorableObjects[i]->thisIsActive = false;
        }
        gpm->TargetNewColorableObject();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(gpm->_allColorableObjects[i]->thisIsActive, static_cast<int>(i) == c.expected) << "case " << c.expected;
    }
}

struct FillCase {
    const char* name;
    int entries;
    bool fps;
    double seconds;  // to full; 0: never
};

class ColorableFillTest : public ColorablesTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ColorableFillTest, PainterEntriesFillTheTargetFromTheGroundUpInTime) {
    const FillCase c = GetParam();
    LoadQuiet();
    ColorableController* house = Colorable("HouseFront");
    ASSERT_TRUE(house->thisIsActive);
    player->fpsMode = c.fps;
    house->triggeredCount = c.entries;
    const double full = c.seconds > 0 ? c.seconds : 30;
    testing::RunSeconds(*world, full * 0.5);
    EXPECT_NEAR(Fill(house), c.seconds > 0 ? 0.5f : 0.0f, 0.02f) << "half the time, half the height";
    testing::RunSeconds(*world, full * 0.5 - 0.1);
    EXPECT_EQ(house->_state, ColorableState::Live);
    testing::RunSeconds(*world, 0.2);
    EXPECT_EQ(house->_state, c.seconds > 0 ? ColorableState::Dead : ColorableState::Live);
    EXPECT_EQ(house->painted, c.seconds > 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, ColorableFillTest,
                         ::testing::Values(FillCase{"none", 0, false, 0}, FillCase{"one", 1, false, 10},
                                           FillCase{"two", 2, false, 5}, FillCase{"oneInFps", 1, true, 20},
                                           FillCase{"fourInFps", 4, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A painter that walked in and out still counts; an inactive prop keeps its entries for later.
TEST_F(ColorablesTest, EntriesCountOnceAndWaitForTheirTurn) {
    LoadQuiet();
    ColorableController* car = Colorable("Car");
    ASSERT_FALSE(car->thisIsActive);
    PainterController* p = Painters()[0];
    p->object().SetActive(true);
    car->OnTriggerEnter(*p->_collider);
    car->OnTriggerExit(*p->_collider);
    EXPECT_EQ(car->triggeredCount, 1);
    testing::RunSeconds(*world, 2);
    EXPECT_EQ(car->fillRate, 0.0f) << "not its turn yet";
    car->thisIsActive = true;
    testing::RunSeconds(*world, 2);
    EXPECT_NEAR(car->fillRate, 0.2f, 0.02f);
}

struct HitCase {
    int damage;
    int hits;  // to paint a prop of 100 health
};

class ColorableHitTest : public ColorablesTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ColorableHitTest, PaintGunHitsFillByWholeDamageAndTheLastPaysAlways) {
    const HitCase c = GetParam();
    LoadQuiet();
    ColorableController* fence = Colorable("Fence");  // pays nothing when painters finish it
    ASSERT_EQ(fence->rewardType, RewardType::None);
    ASSERT_EQ(fence->_healthStarted, 100);
    ShotTargets& targets = ShotTargets::Of(*world);
    for (int i = 1; i < c.hits; ++i) {
        targets.ColorableHit(*fence, c.damage);
        ASSERT_EQ(fence->_state, ColorableState::Live) << "hit " << i;
        EXPECT_NEAR(Fill(fence), i * c.damage / 100.0f, 1e-4f) << "hit " << i;
    }
    targets.ColorableHit(*fence, c.damage);
    EXPECT_EQ(fence->_state, ColorableState::Dead);
    EXPECT_EQ(gpm->colorablePaintedCount, 1);
    EXPECT_EQ(MoneyOut(), 1) << "finished by hits, it always throws money";
    // Later hits change nothing.
    const int health = fence->_health;
    targets.ColorableHit(*fence, c.damage);
    EXPECT_EQ(fence->_health, health);
    EXPECT_EQ(gpm->colorablePaintedCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Damage, ColorableHitTest,
                         ::testing::Values(HitCase{25, 4}, HitCase{30, 4}, HitCase{7, 15}, HitCase{100, 1}, HitCase{150, 1}));

TEST_F(ColorablesTest, TheLastColourWinsTheLevelOnceAndPaysOnceWithMoneyOnlyFromTheCar) {
    LoadQuiet();
    auto* ui = dynamic_cast<GameUIManager*>(gpm->_gameUIManager.get());
    ASSERT_NE(ui, nullptr);
    const int coinsBefore = globalsCoins();
    for (const char* name : kProps) Colorable(name)->triggeredCount = 3;
    int moneyWhenCarDone = -1;
    for (int i = 0; i < 60 * 20 && !gpm->levelFinished; ++i) {
        world->Step(testing::kFrame60);
        if (moneyWhenCarDone < 0 && Colorable("Car")->painted) moneyWhenCarDone = MoneyOut();
    }
    EXPECT_EQ(moneyWhenCarDone, 1);
    ASSERT_TRUE(gpm->levelFinished);
    EXPECT_EQ(gpm->colorablePaintedCount, 4);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
    testing::RunSeconds(*world, 3);
    const int paid = globalsCoins() - coinsBefore;
    EXPECT_EQ(paid, gpm->_totalCoinCount);
    gpm->TargetNewColorableObject();  // nothing left: it would win again
    testing::RunSeconds(*world, 2);
    EXPECT_EQ(globalsCoins() - coinsBefore, paid);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
}

}  // namespace
}  // namespace sw
