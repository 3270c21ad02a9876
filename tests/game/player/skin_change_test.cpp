// Skins and armour: a character wears one skin's mesh and accessories and as many of its
// five armour levels as the armour upgrade allows (0.2 a level); pieces put on after a
// purchase blink; knocked off, the levels above the new upgrade fly away as free bodies.
// The shipped characters carry the four skins the configuration prices.

#include <gtest/gtest.h>

#include <string>

#include "core/global_vars.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset_database.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/skin_change.h"
#include "support/game_world_fixture.h"

namespace sw {
namespace {

constexpr int kSkins = 3;
constexpr int kLevels = 5;

class SkinChangeTest : public testing::GameWorldFixture<> {
protected:
    SkinChangeTest() : GameWorldFixture("sw-skins") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        g = GlobalVars::FindOrCreate(*world);
        Object* root = world->CreateObject("Dressed");
        auto blink = world->assets().Load<AnimationController>("Anim/Player/ArmourBlink");
        skins = root->AddComponent<SkinChange>();
        for (int s = 0; s < kSkins; ++s) {
            CharacterSkin skin;
            skin.accessories.emplace_back(world->CreateObject("Hat" + std::to_string(s), &root->transform()));
            for (int l = 0; l < kLevels; ++l) {
                ArmourObj level;
                // Each level gets a holder that carries the blink animator, with the piece as its
                // child. Being a separate object, the piece can be detached later while the holder
                // stays on the character.
                Object* holder = world->CreateObject("Holder", &root->transform());
                holder->AddComponent<Animator>()->SetController(blink);
                Object* piece = world->CreateObject("Piece", &holder->transform());
                // A worn piece starts kinematic and as a trigger, so it follows its holder and
                // pushes nothing. The breaking test expects both flags to be reversed.
                piece->AddComponent<Rigidbody>()->isKinematic = true;
                piece->AddComponent<BoxCollider>()->isTrigger = true;
                level.armours.emplace_back(piece);
                // This object stands for what the armour covers: it is shown while the level is
                // not worn and hidden while it is.
                level.willHideObjs.emplace_back(world->CreateObject("Bare", &root->transform()));
                skin.armours.push_back(level);
            }
            skins->CharacterSkins.push_back(skin);
        }
    }
    // Changes the stored number alone; the pieces follow at the next Setup or UpdateArmours.
    void SetArmour(float progress) { g->gameData->armorProgress = progress; }
    bool Worn(int skin, int level) const {
        return skins->CharacterSkins[skin].armours[level].armours[0]->activeSelf();
    }
    bool BareShown(int skin, int level) const {
        return skins->CharacterSkins[skin].armours[level].willHideObjs[0]->activeSelf();
    }
    // Reads the animator on the piece's parent, so it works only for pieces still attached; a
    // knocked-off piece has no parent to follow.
    std::string HolderState(int level) const {
        Object* piece = skins->CharacterSkins[skins->skinInd].armours[level].armours[0].get();
        return std::string(piece->transform().parent()->object().GetComponent<Animator>()->CurrentStateName(0));
    }
    GlobalVars* g = nullptr;
    SkinChange* skins = nullptr;
};

TEST_F(SkinChangeTest, PagingWrapsAroundBothWays) {
    g->gameData->characterSkinId = 0;
    skins->Setup();
    // From skin 0 a step of -1 lands on 2, then four steps of +1 give 0, 1, 2 and 0 again, so both
    // ends of the list are crossed.
    const int expect[] = {kSkins - 1, 0, 1, 2, 0};
    const int steps[] = {-1, 1, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        skins->ChangeCharacterSkinBtn(steps[i]);
        ASSERT_EQ(skins->skinInd, expect[i]) << "step " << i;
        for (int s = 0; s < kSkins; ++s)
            EXPECT_EQ(skins->CharacterSkins[s].accessories[0]->activeSelf(), s == expect[i]) << "step " << i;
    }
}

TEST_F(SkinChangeTest, TheUpgradeShowsWholeLevelsOnlyAndHidesWhatTheyCover) {
    for (float progress : {0.0f, 0.19f, 0.2f, 0.6f, 0.79f, 1.0f, 1.5f}) {
        SetArmour(progress);
        skins->Setup();
        // The small addend keeps a product that rounds just below a whole number from losing a
        // level. For example 0.79 gives 3.95 and so 3 levels, 0.19 gives none, and 1.5 gives 7,
        // capped at 5.
        const int worn = std::min(static_cast<int>(progress * 5 + 1e-4f), kLevels);
        for (int l = 0; l < kLevels; ++l) {
            EXPECT_EQ(Worn(0, l), l < worn) << progress << " level " << l;
            EXPECT_EQ(BareShown(0, l), l >= worn) << progress << " level " << l;
            EXPECT_FALSE(Worn(1, l)) << "another skin's armour";
        }
    }
}

TEST_F(SkinChangeTest, PiecesPutOnAfterAPurchaseBlinkAndReappliedOnesDoNot) {
    SetArmour(0.4f);
    skins->Setup();
    testing::RunFrames(*world, 2);
    // Going from 0.4 to 0.6 raises the count from 2 levels to 3, so index 2 is the new one and
    // index 1 was already worn.
    SetArmour(0.6f);
    skins->UpdateArmours(true);
    testing::RunFrames(*world, 1);
    EXPECT_EQ(HolderState(2), "Blink") << "the level just bought";
    EXPECT_EQ(HolderState(1), "Still") << "a level worn before";
    // A second of frames lets the first blink run out; otherwise the last check could not tell an
    // old blink from a new one.
    testing::RunFrames(*world, 60);
    skins->ChangeCharacterSkin();
    testing::RunFrames(*world, 1);
    EXPECT_EQ(HolderState(2), "Still") << "re-applying the skin";
}

TEST_F(SkinChangeTest, BreakingArmourKnocksOffTheLevelsAboveTheNewUpgrade) {
    SetArmour(1.0f);
    skins->Setup();
    // Taking 0.45 from 1.0 leaves 0.55, which is 2.75 levels and so 2 whole ones: indices 0 and 1
    // stay, 2 to 4 fly off.
    skins->BreakArmour(0.45f);
    EXPECT_NEAR(g->gameData->armorProgress, 0.55f, 1e-6f);
    for (int l = 0; l < kLevels; ++l) {
        Object* piece = skins->CharacterSkins[0].armours[l].armours[0].get();
        const bool knocked = l >= 2;
        EXPECT_EQ(piece->transform().parent() == nullptr, knocked) << "level " << l;
        EXPECT_EQ(BareShown(0, l), knocked) << "level " << l;
        // The checks below concern loose bodies, so levels still worn are skipped.
        if (!knocked) continue;
        auto* body = piece->GetComponent<Rigidbody>();
        EXPECT_FALSE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);
        EXPECT_FLOAT_EQ(body->drag, 0.75f);
        EXPECT_FALSE(piece->GetComponent<BoxCollider>()->isTrigger) << "it lands";
        // The upward speed is checked as a range from 3 up to but not including 7, not as one
        // fixed value.
        const float up = body->velocity().y;
        EXPECT_TRUE(up >= 3.0f && up < 7.0f) << up;
    }
    skins->UpdateArmours(false);
    EXPECT_EQ(skins->CharacterSkins[0].armours[4].armours[0]->transform().parent(), nullptr) << "not put back";
    // The loss is far larger than the 0.55 left, so the progress must stop at exactly zero and not
    // turn negative.
    skins->BreakArmour(5.0f);
    EXPECT_EQ(g->gameData->armorProgress, 0.0f);
}

TEST_F(SkinChangeTest, TheShippedCharactersCarryTheFourPricedSkins) {
    const size_t priced = g->gameConfig->dynamicConfig.characterInfos.size();
    EXPECT_EQ(g->gameData->characterUnlocks.size(), priced);
    for (const char* path : {"Character", "MenuEnv"}) {
        Object* o = world->Instantiate(path);
        // The argument true includes inactive children, so a character hidden in the prefab is
        // still found.
        auto* dressed = o->GetComponentInChildren<SkinChange>(true);
        ASSERT_NE(dressed, nullptr) << path;
        // The count must match the priced list, so that each priced entry has a skin to show.
        ASSERT_EQ(dressed->CharacterSkins.size(), priced) << path;
        ASSERT_TRUE(dressed->skinnedMeshRenderer) << path;
        for (const CharacterSkin& skin : dressed->CharacterSkins) {
            EXPECT_TRUE(skin.skin) << path;
            EXPECT_EQ(skin.armours.size(), static_cast<size_t>(kLevels)) << path;
            for (const ArmourObj& level : skin.armours) {
                ASSERT_FALSE(level.armours.empty()) << path;
                for (const auto& piece : level.armours) {
                    ASSERT_TRUE(piece) << path;
                    EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr) << path << ": a piece without a body";
                    // The blink is driven from the piece's parent, so a shipped piece needs a
                    // parent with an animator that has this parameter.
                    auto* holder = piece->transform().parent()->object().GetComponent<Animator>();
                    ASSERT_NE(holder, nullptr) << path;
                    EXPECT_TRUE(holder->HasParameter("Blink")) << path;
                }
            }
        }
        // Removes the instance before the next prefab is made.
        world->Destroy(o);
    }
}

}  // namespace
}  // namespace sw
