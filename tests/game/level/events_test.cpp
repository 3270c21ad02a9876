// Stage events on a one-stage level placed in code and started by a real gameplay manager:
// what a script switches at level start and when it runs, the order of its steps (seen by
// probe components on the objects it switches and by a sound stand-in on its own object),
// the painting and slow-motion steps, the death watchers, the timeline stepper, the cut
// scene, the small event components and the authored stage-end hook.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "game/player/player_fixture.h"
#include "camera/cam_follow.h"
#include "camera/cam_shake.h"
#include "camera/shake_camera.h"
#include "camera/cam_slow_motion_delay.h"
#include "characters/enemy_controller.h"
#include "characters/side_kick_controller.h"
#include "characters/zombie_controller.h"
#include "core/game_config.h"
#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "feedback/vibrate.h"
#include "level/activate_object.h"
#include "level/blow_zombies.h"
#include "level/camera_setup.h"
#include "level/cut_scene_script.h"
#include "level/enemies_died_callback_event.h"
#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "weapons/heavy_weapon.h"
#include "level/level_manager.h"
#include "level/player_setup.h"
#include "level/side_kicks_died_callback_event.h"
#include "level/stage_setup.h"
#include "level/static_enemy_setup.h"
#include "level/static_side_kick_setup.h"
#include "level/spawn_zombie_setup.h"
#include "level/stage.h"
#include "level/static_zombie_setup.h"
#include "level/time_line_events.h"
#include "level/zombie_spawner.h"
#include "level/zombies_died_callback_event.h"
#include "minigame/x1x2_game_controller.h"
#include "player/fps_target.h"
#include "player/player_controller.h"
#include "painting/painter_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller_json.h"
#include "platform/animation/timeline_asset.h"
#include "platform/animation/timeline_player.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/device/recording_haptics.h"
#include "platform/log/log.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/placed_level.h"
#include "support/world_runner.h"

namespace sw {
namespace {

using Record = std::vector<std::string>;

// Writes one line to a shared record each time its object is switched on or off, with the
// state the other steps change at that moment.
class Probe : public Component {
public:
    // Null until a test sets it, and Write does nothing then. So the switch-on that may come with
    // adding the probe leaves no line, and setting it back to null ends the recording.
    Record* record = nullptr;
    // Called at the moment of the switch, so a line shows which of the other steps had already
    // taken effect.
    std::function<std::string()> state;
    void OnEnabled() override { Write("on "); }
    void OnDisabled() override { Write("off "); }
    void Write(const char* what) {
        if (record) record->push_back(what + object().name() + (state ? " " + state() : ""));
    }
};

// Stands in for the sound component of an event object: anything with PlayMySound plays.
class SoundStandIn : public Component {
public:
    // Works as in Probe: nothing is written while it is null, and a test must clear it before its
    // record goes away.
    Record* record = nullptr;
    std::function<std::string()> state;
    void PlayMySound() {
        if (record) record->push_back("sound " + (state ? state() : std::string()));
    }
    // Makes the method callable by its name, which is how an event script can reach a sound
    // component of a type it does not know.
    static void Describe(TypeBuilder<SoundStandIn>& t) { t.Op("PlayMySound", &SoundStandIn::PlayMySound); }
};

// A door that goes from "Closed" to "Open" on trigger.
std::shared_ptr<AnimationController> DoorController(const std::string& trigger) {
    // The trigger's name is put in twice, as the parameter and as the condition, and the two must
    // match. Both clips loop, so only the trigger leads out of Closed, and the transition of
    // length 0 makes the state change without a blend.
    const std::string json = R"({ "kind": "AnimationController",
  "parameters": [ { "name": ")" + trigger + R"(", "type": "trigger" } ],
  "clips": [ { "name": "Shut", "length": 1, "loop": true }, { "name": "Swing", "length": 1, "loop": true } ],
  "layers": [ { "name": "Base", "entry": "Closed", "states": [
    { "name": "Closed", "clip": "Shut",
      "transitions": [ { "to": "Open", "duration": 0, "conditions": [ { "parameter": ")" + trigger + R"(" } ] } ] },
    { "name": "Open", "clip": "Swing" } ] } ] })";
    return ParseControllerJson(json).controller;
}

// Each test places its objects and scripts in a level of one stage, calls Start, and then runs
// scripts or frames and looks at the result. The placing comes first because the level start acts
// on what it finds: it switches off what scripts will switch on, fills the character placements
// and hands out the manager.
class EventsTest : public testing::GameWorldFixture<> {
protected:
    EventsTest() : GameWorldFixture("sw-events") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        RegisterComponent<SoundStandIn>(world->types(), "SoundStandIn");
        globals = GlobalVars::FindOrCreate(*world);

        Object* level = world->CreateObject("TestLevel");
        levelManager = level->AddComponent<LevelManager>();
        stage = testing::MakeStage(*world, *level, "Stage0");
        stageSetup = stage->GetComponent<StageSetup>();
        stageObjects = stageSetup->stageObjects.get();
        // The only stage, so its index is 0, which is what Start passes.
        levelManager->levelStages.emplace_back(stage);
    }

    // Starts the placed level with a real gameplay manager (one frame).
    GamePlayManager* Start() {
        // The manager exists only from here on, so a test can set or read its fields only after
        // this call.
        gpm = testing::StartPlacedLevel(*world, *levelManager, 0);
        return gpm;
    }
    Object* Make(const std::string& name, Object* parent = nullptr) {
        // Without a parent the object goes straight under the stage. The placements below go under
        // stageObjects instead.
        return world->CreateObject(name, &(parent ? parent : stage)->transform());
    }
    EventingScript* Script(const std::string& name, Object* parent = nullptr) {
        return Make(name, parent)->AddComponent<EventingScript>();
    }
    // A placement, not a zombie: the level start fills its record with the object and the
    // controller. With deactiveOnStart the zombie is made but stays switched off and uncounted
    // until a script brings it in.
    StaticZombieSetup* Zombie(const std::string& name, bool deactiveOnStart) {
        auto* z = Make(name, stageObjects)->AddComponent<StaticZombieSetup>();
        z->staticZombie.deactiveOnStart = deactiveOnStart;
        return z;
    }
    void Frames(int n) { testing::RunFrames(*world, n); }

    // These point into the current world. A test that calls TearDown and SetUp itself gets new
    // ones and must not keep pointers from before.
    GlobalVars* globals = nullptr;
    LevelManager* levelManager = nullptr;
    Object* stage = nullptr;
    StageSetup* stageSetup = nullptr;
    Object* stageObjects = nullptr;
};

TEST_F(EventsTest, ObjectsTheScriptSwitchesOnStartOffAndComeOnEachTimeItRuns) {
    Object* bridge = Make("Bridge");  // active as authored
    Object* wall = Make("Wall");
    EventingScript* es = Script("Event");
    es->eventing.activateObjects = {bridge};
    es->eventing.deactivateObjects = {wall};
    Start();
    // Nobody switched the bridge off by hand: the level start did, because a script lists it under
    // activateObjects. The wall, listed for switching off, is left as authored until the script
    // runs.
    EXPECT_FALSE(bridge->activeSelf());
    EXPECT_TRUE(wall->activeSelf());

    es->ExecuteEvents();
    EXPECT_TRUE(bridge->activeSelf());
    EXPECT_FALSE(wall->activeSelf());

    // A script keeps no state: a second run repeats its steps.
    bridge->SetActive(false);
    wall->SetActive(true);
    es->ExecuteEvents();
    EXPECT_TRUE(bridge->activeSelf());
    EXPECT_FALSE(wall->activeSelf());
}

TEST_F(EventsTest, StepsRunInTheirOrderAndTheObjectsOwnEffectsComeLast) {
    // The record and the values that the state function reads are locals of this test, while the
    // probes that use them live in the world. That is why the end of the test cuts the probes off.
    Record record;
    Object* shown = Make("Shown");
    Object* hidden = Make("Hidden");
    Object* door = Make("Door");
    auto* doorAnim = door->AddComponent<Animator>();
    // The controller's trigger must have the name that the script's PlayAnimator step fires below,
    // "Go".
    doorAnim->SetController(DoorController("Go"));
    Object* fan = Make("Fan");
    auto* fanAnim = fan->AddComponent<Animator>();
    auto* sk = Make("SideKickPlace", stageObjects)->AddComponent<StaticSideKickSetup>();
    // The three placements start out of play, so their switching on and the rise of the live
    // counts come from the script alone.
    sk->staticSideKick.deactiveOnStart = true;
    StaticZombieSetup* zombie = Zombie("ZombiePlace", true);
    auto* enemy = Make("EnemyPlace", stageObjects)->AddComponent<StaticEnemySetup>();
    enemy->staticEnemy.deactiveOnStart = true;
    auto* gun = Make("Gun")->AddComponent<HeavyWeapon>();
    // Starts as true so that the unequip step has something to change; the record shows gun going
    // from 1 to 0.
    gun->equipped = true;
    auto* ufo = Make("Ufo")->AddComponent<X1X2GameController>();

    EventingScript* es = Script("Event");
    Eventing& e = es->eventing;
    e.activateObjects = {shown};
    e.deactivateObjects = {hidden};
    e.playAnimators = {PlayAnimator{doorAnim, "Go"}};
    e.setAnimatorSpeeds = {SetAnimatorSpeed{fanAnim, 0.25f}};
    e.activateSideKicks = {sk};
    e.activateZombies = {zombie};
    e.activateEnemies = {enemy};
    // One script asks for nearly everything at once, so a single run shows the order among the
    // steps.
    e.stopPlayer = e.endStage = e.shockPlayer = e.startx1x2Game = e.makeFormation = true;
    e.slowMotionEffect = 1.5f;
    // The slow motion is both started and ended by the same script. Its two sounds are expected
    // all the same.
    e.thereInNoiseFalse = e.endSlowMotionEffect = true;
    e.unEquipHeavyWeapon = gun;
    auto* camShake = Make("CamShake")->AddComponent<CamShake>();
    // From here on the components sit on the script's own object. The script runs these effects
    // after all the steps in its Eventing data, whatever the order in which they are added here.
    es->object().AddComponent<ShakeCamera>()->myValue = 0.75f;
    es->object().AddComponent<Vibrate>()->myHapticType = HapticPattern::HeavyImpact;
    auto* sound = es->object().AddComponent<SoundStandIn>();
    auto* cut = es->object().AddComponent<CutSceneScript>();
    Object* film = Make("Film");
    auto* filmPlayer = film->AddComponent<TimelinePlayer>();
    // Four seconds long, so the film is still running when the test looks at it after the script.
    auto asset = std::make_shared<TimelineAsset>("Intro", 4.0f);
    filmPlayer->timeline = AssetRef<TimelineAsset>("Intro", asset);
    cut->cutScene = filmPlayer;

    Start();
    ASSERT_TRUE(gpm->_playerController);
    ASSERT_TRUE(gpm->_makeNoise);
    auto* player = dynamic_cast<PlayerController*>(gpm->_playerController.get());
    gpm->_X1X2GameController = ufo;
    // Set to true by hand so that the thereInNoiseFalse step can be seen: noise=1 in the early
    // lines and noise=0 in the last.
    gpm->_thereIsNoise = true;
    // The level start may already have played sounds, so the record counts only those since here.
    // The haptic events are counted the same way.
    const size_t sfxBefore = gpm->_makeNoise->played().size();
    auto* haptics = dynamic_cast<RecordingHaptics*>(world->GetService<HapticsService>());
    ASSERT_NE(haptics, nullptr);
    const size_t hapticsBefore = haptics->events().size();
    // Captures by reference, so each call reads the values of that moment. It must not be called
    // once this function has returned.
    auto state = [&] {
        std::ostringstream s;
        s << "speed=" << fanAnim->speed << " sk=" << gpm->activeSideKicks << " z=" << gpm->activeZombies
          << " e=" << gpm->activeEnemies << " stop=" << player->stopCharacter << " ufo=" << ufo->run
          << " sfx=" << gpm->_makeNoise->played().size() - sfxBefore << " noise=" << gpm->_thereIsNoise
          << " gun=" << gun->equipped << " shake=" << camShake->_time
          << " hap=" << haptics->events().size() - hapticsBefore << " film=" << filmPlayer->isPlaying();
        return s.str();
    };
    std::vector<Probe*> probes;
    // The characters' objects come from the placements' records, which the level start fills, so
    // the probes can be added only after Start.
    for (Object* o : {shown, hidden, sk->staticSideKick.sideKickGO.get(), zombie->staticZombie.zombieGO.get(),
                      enemy->staticEnemy.enemyGO.get()}) {
        ASSERT_NE(o, nullptr);
        auto* p = o->AddComponent<Probe>();
        // Set after AddComponent, so whatever adding the probe to an active object reports is not
        // recorded.
        p->record = &record;
        p->state = state;
        probes.push_back(p);
    }
    sound->record = &record;
    sound->state = state;
    const int sk0 = gpm->activeSideKicks, z0 = gpm->activeZombies, e0 = gpm->activeEnemies;
    // With all three counts at zero, the numbers in the expected lines can be read as they stand.
    ASSERT_EQ(sk0 + z0 + e0, 0);

    es->ExecuteEvents();

    // Each line shows what was done before that switch. The zombie's line has sk=1 but z=0, so a
    // character is counted just after it is switched on and before the next kind begins. In the
    // last line everything is done, with sfx=2 for the two slow-motion sounds, except film=0, as
    // the cut scene follows the sound.
    const Record expected = {
        "on Shown speed=1 sk=0 z=0 e=0 stop=0 ufo=0 sfx=0 noise=1 gun=1 shake=0 hap=0 film=0",
        "off Hidden speed=1 sk=0 z=0 e=0 stop=0 ufo=0 sfx=0 noise=1 gun=1 shake=0 hap=0 film=0",
        "on SideKick speed=0.25 sk=0 z=0 e=0 stop=0 ufo=0 sfx=0 noise=1 gun=1 shake=0 hap=0 film=0",
        "on Zombie speed=0.25 sk=1 z=0 e=0 stop=0 ufo=0 sfx=0 noise=1 gun=1 shake=0 hap=0 film=0",
        "on Enemy speed=0.25 sk=1 z=1 e=0 stop=0 ufo=0 sfx=0 noise=1 gun=1 shake=0 hap=0 film=0",
        "sound speed=0.25 sk=1 z=1 e=1 stop=1 ufo=1 sfx=2 noise=0 gun=0 shake=0.75 hap=1 film=0",
    };
    EXPECT_EQ(record, expected);
    // The cut scene comes after the sound; the slow-motion sounds are 11 then 65.
    EXPECT_TRUE(filmPlayer->isPlaying());
    const auto& played = gpm->_makeNoise->played();
    ASSERT_GE(played.size(), 2u);
    // Only the last two entries are compared, as earlier sounds may come from the level start.
    EXPECT_EQ(std::vector<int>(played.end() - 2, played.end()), (std::vector<int>{11, 65}));
    EXPECT_FALSE(player->run);  // the cut scene took the player's control
    // The door's trigger was fired: its next step opens it; endStage wins 0.5 s later.
    Frames(2);
    EXPECT_EQ(doorAnim->CurrentStateName(0), "Open");
    // Two frames are far less than the half second that the stage end waits; the 0.6 s below take
    // it past that.
    EXPECT_FALSE(gpm->levelFinished);
    testing::RunSeconds(*world, 0.6);
    EXPECT_TRUE(gpm->levelFinished);
    for (Probe* p : probes) p->record = nullptr;  // the world outlives the record
    sound->record = nullptr;
}

// The player's steps: crouch and stand, first-person mode on and off; one script asking for
// both modes runs the entry first, so the player ends on foot.
TEST_F(EventsTest, ThePlayersStepsCrouchStandAndSwitchFirstPersonMode) {
    EventingScript* crouch = Script("Crouch");
    crouch->eventing.crouchPlayer = true;
    EventingScript* stand = Script("Stand");
    stand->eventing.standPlayer = true;
    EventingScript* enter = Script("Enter");
    enter->eventing.enterFPSMode = true;
    EventingScript* exit = Script("Exit");
    exit->eventing.exitFPSMode = true;
    EventingScript* both = Script("Both");
    both->eventing.enterFPSMode = both->eventing.exitFPSMode = true;
    // Placed before Start so that the stage has a target for first-person mode.
    Make("Aim")->AddComponent<FPSTarget>();
    Start();
    auto* player = dynamic_cast<PlayerController*>(gpm->_playerController.get());
    ASSERT_NE(player, nullptr);
    crouch->ExecuteEvents();
    EXPECT_TRUE(player->_crouched);
    stand->ExecuteEvents();
    EXPECT_FALSE(player->_crouched);
    enter->ExecuteEvents();
    EXPECT_TRUE(player->fpsMode);
    exit->ExecuteEvents();
    EXPECT_FALSE(player->fpsMode);
    // Opened only now, so the lines from the separate enter and exit scripts above are not
    // counted. The end state alone would look the same if neither step had run; one line of each
    // kind shows that both did.
    log::LogCapture capture;
    both->ExecuteEvents();
    EXPECT_FALSE(player->fpsMode);
    EXPECT_EQ(capture.Count("first-person mode on"), 1);
    EXPECT_EQ(capture.Count("first-person mode off"), 1);
}

TEST_F(EventsTest, GoToPaintingActsOnlyInAColourLevel) {
    struct Case {
        LevelType type;
        bool painted;
    };
    for (const Case c : {Case{LevelType::Break, false}, Case{LevelType::Color, true}}) {
        SCOPED_TRACE(c.painted ? "Color" : "Break");
        // Each case gets a world of its own, as the steps change the player and the painter. SetUp
        // also renews the fixture's pointers, so nothing from the first case is used in the
        // second.
        TearDown();
        SetUp();
        // Must be set before Start, so that the level already has its type when it begins.
        levelManager->_levelType = c.type;
        EventingScript* es = Script("Event");
        es->eventing.goToPainting = true;
        Start();
        auto* player = dynamic_cast<PlayerController*>(gpm->_playerController.get());
        ASSERT_NE(player, nullptr);
        auto* painter = Make("Painter")->AddComponent<PainterController>();
        // The painter is made after the level start, so it is put into the manager's list by hand.
        gpm->_allPainters = {painter};
        // The name is what decides here: the painting step keeps the followers with this name and
        // drops the others.
        Transform* kept = &Make("xxyyzz")->transform();
        Transform* follower = &painter->transform();
        // Three entries of which one has the name. In a Color level the list shrinks from 3 to 1;
        // in a Break level it stays at 3 and the follow flags stay on.
        player->followerBodyParts = {&player->transform(), kept, follower};
        player->followSystemActive = true;

        es->ExecuteEvents();

        EXPECT_EQ(painter->followLikeSnake, !c.painted);
        EXPECT_EQ(player->followSystemActive, !c.painted);
        if (c.painted) {
            ASSERT_EQ(player->followerBodyParts.size(), 1u);  // only the "xxyyzz" entries stay
            EXPECT_EQ(player->followerBodyParts[0].get(), kept);
        } else {
            EXPECT_EQ(player->followerBodyParts.size(), 3u);
        }
    }
}

TEST_F(EventsTest, SlowMotionPlaysItsSoundsOnlyForALengthAboveZero) {
    struct Case {
        float length;
        std::vector<int> sounds;
    };
    // Zero and a negative length must both count as no slow motion, so the condition is above zero
    // and not merely different from zero.
    for (const Case& c : {Case{0, {}}, Case{-1, {}}, Case{2.5f, {11, 65}}}) {
        SCOPED_TRACE(c.length);
        TearDown();
        SetUp();
        // The manager must hold this component by the time the script runs, so it is placed before
        // Start; the check below makes sure it was found.
        Make("SlowMotion")->AddComponent<CamSlowMotionDelay>();
        EventingScript* es = Script("Event");
        es->eventing.slowMotionEffect = c.length;
        Start();
        ASSERT_TRUE(gpm->_makeNoise);
        ASSERT_TRUE(gpm->_camSlowMotionDelay);
        const size_t before = gpm->_makeNoise->played().size();
        es->ExecuteEvents();
        const auto& played = gpm->_makeNoise->played();
        // Compares only what was played since the script ran. For the two cases without slow
        // motion that part must be empty.
        EXPECT_EQ(std::vector<int>(played.begin() + static_cast<long>(before), played.end()), c.sounds);
        if (c.sounds.empty()) {
            // Checked only where no slow motion was asked for: the step must leave the world's
            // time alone as well as stay silent.
            EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
        }
    }
}

TEST_F(EventsTest, WatchersFireOnceWhenAllTheirCharactersAreDeadAndNeverForCharactersLeftOutOfPlay) {
    StaticZombieSetup* early = Zombie("Early", false);
    StaticZombieSetup* late = Zombie("Late", true);  // never brought into play
    Object* reward = Make("Reward");
    EventingScript* es = Script("Event");
    es->eventing.activateObjects = {reward};
    Object* watcherObject = Make("ZombieWatcher", stageObjects);
    auto* watcher = watcherObject->AddComponent<ZombiesDiedCallbackEvent>();
    // The late zombie is watched too, although it stays switched off. It has a controller that is
    // not dead, so it holds the event back for as long as it is out of play.
    watcher->zombies = {early, late};
    watcher->eventingScript = es;
    Start();
    ZombieController* a = early->staticZombie.zombieController.get();
    ZombieController* b = late->staticZombie.zombieController.get();
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(late->staticZombie.zombieGO->activeSelf());

    // Only the state is set, as the watcher reads nothing else. One dead zombie out of two is not
    // enough, however many frames pass.
    a->_zombieState = ZombieState::Death;
    Frames(30);
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_TRUE(watcherObject->activeSelf());

    b->_zombieState = ZombieState::Death;  // stands in for its death
    Frames(1);
    EXPECT_TRUE(reward->activeSelf());
    // Having fired, the watcher switches its own object off, which keeps it from checking again.
    EXPECT_FALSE(watcherObject->activeSelf());
    // Switched off by hand, so that a second run of the script would show as the reward coming
    // back.
    reward->SetActive(false);
    Frames(5);
    EXPECT_FALSE(reward->activeSelf());  // it fired once
}

TEST_F(EventsTest, EachWatcherReadsItsOwnKindOfDeathAndAnEmptyListFiresAtOnce) {
    auto* enemy = Make("EnemyPlace", stageObjects)->AddComponent<StaticEnemySetup>();
    auto* sk = Make("SideKickPlace", stageObjects)->AddComponent<StaticSideKickSetup>();
    struct Watch {
        Object* object;
        Object* reward;
    };
    // Makes a reward, a script that switches it on, and the link from the watcher to both. The
    // list's field has a different name and type in each watcher, so it is passed as a pointer to
    // member, and the list must have exactly that field's type.
    auto watch = [&](const std::string& name, auto* component, auto list, auto member) {
        Object* reward = Make(name + "Reward");
        EventingScript* es = Script(name + "Event");
        es->eventing.activateObjects = {reward};
        component->*member = list;
        component->eventingScript = es;
        return Watch{&component->object(), reward};
    };
    Watch enemies = watch("Enemies", Make("EnemyWatcher", stageObjects)->AddComponent<EnemiesDiedCallbackEvent>(),
                          std::vector<Ref<StaticEnemySetup>>{enemy}, &EnemiesDiedCallbackEvent::enemies);
    Watch sideKicks = watch("SideKicks", Make("SideKickWatcher", stageObjects)->AddComponent<SideKicksDiedCallbackEvent>(),
                            std::vector<Ref<StaticSideKickSetup>>{sk}, &SideKicksDiedCallbackEvent::sideKicks);
    // With nobody to wait for, the condition that all are dead holds from the start, so this
    // watcher fires in the first frames.
    Watch empty = watch("Empty", Make("EmptyWatcher", stageObjects)->AddComponent<EnemiesDiedCallbackEvent>(),
                        std::vector<Ref<StaticEnemySetup>>{}, &EnemiesDiedCallbackEvent::enemies);
    Start();
    Frames(1);
    EXPECT_TRUE(empty.reward->activeSelf());
    EXPECT_FALSE(empty.object->activeSelf());
    EXPECT_FALSE(enemies.reward->activeSelf());
    EXPECT_FALSE(sideKicks.reward->activeSelf());

    ASSERT_TRUE(enemy->staticEnemy.enemyController && sk->staticSideKick.sideKickController);
    // Being hit is a state of its own and does not count as death, so neither watcher may fire.
    enemy->staticEnemy.enemyController->_enemyState = EnemyState::Hit;
    sk->staticSideKick.sideKickController->_sideKickState = SideKickState::Hit;
    Frames(2);
    EXPECT_FALSE(enemies.reward->activeSelf());
    EXPECT_FALSE(sideKicks.reward->activeSelf());

    // Only the enemy dies first. If the sidekick watcher also looked at enemies, its reward would
    // come on here already.
    enemy->staticEnemy.enemyController->_enemyState = EnemyState::Dead;
    Frames(1);
    EXPECT_TRUE(enemies.reward->activeSelf());
    EXPECT_FALSE(sideKicks.reward->activeSelf());
    sk->staticSideKick.sideKickController->_sideKickState = SideKickState::Dead;
    Frames(1);
    EXPECT_TRUE(sideKicks.reward->activeSelf());
}

TEST_F(EventsTest, TimelineSignalsRunTheChildScriptsInChildOrderAndStopAtTheEnd) {
    // Signals count children: the marker between the scripts takes the second signal, which
    // runs nothing, so B runs on the third and a fourth is past the end.
    Object* holder = Make("Timeline", stageObjects);
    Object* first = Make("First");
    Object* second = Make("Second");
    Script("A", holder)->eventing.activateObjects = {first};
    Make("Marker", holder);  // no script
    Script("B", holder)->eventing.activateObjects = {second};
    stageObjects->SetActive(false);  // the component is created with its children in place
    auto* steps = holder->AddComponent<TimeLineEvents>();
    // Switching the parent back on brings the stepper to life, now that A, Marker and B are all
    // under it.
    stageObjects->SetActive(true);
    auto* player = holder->AddComponent<TimelinePlayer>();
    auto asset = std::make_shared<TimelineAsset>("Steps", 2.0f);
    // The signals lie 0.4 s apart, and the checks below fall between them at about 0.4, 0.8, 1.2
    // and 1.8 s, so each wait lets exactly one more signal through.
    for (float t : {0.2f, 0.6f, 1.0f, 1.4f}) asset->AddSignal(TimelineSignal{t, "", "ExecuteNextEvent", {}, ""});
    // Called once the last signal has been added and before the player gets the asset.
    asset->Finalize();
    player->timeline = AssetRef<TimelineAsset>("Steps", asset);
    player->playOnEnable = true;
    Start();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());

    testing::RunSeconds(*world, 0.4);
    EXPECT_TRUE(first->activeSelf());
    testing::RunSeconds(*world, 0.4);  // the marker's signal
    EXPECT_FALSE(second->activeSelf());
    // The marker used up a step although nothing ran: the index counts children, not scripts.
    EXPECT_EQ(steps->currentEventIndex(), 2);
    testing::RunSeconds(*world, 0.4);
    EXPECT_TRUE(second->activeSelf());
    // Switched off so that a stepper that went round to the first child again would be noticed.
    first->SetActive(false);
    testing::RunSeconds(*world, 0.6);  // the fourth signal is past the last child
    EXPECT_FALSE(first->activeSelf());
    // The index stays at 3, the number of children, and does not move on with further signals.
    EXPECT_EQ(steps->currentEventIndex(), 3);
}

TEST(CutSceneTest, EnteringFreezesThePlayerSetsTheCameraAndPlaysTheFilmAndTheExitGivesControlBack) {
    // Uses the player fixture instead of a placed level, as the test needs a player with a working
    // camera but no stage events.
    testing::PlayerLevel level({});
    // The camera starts with the normal stage values, so the position and the view angle checked
    // later can only come from the cut scene.
    level.cam->SetCamControlValues(testing::PlayerLevel::StageCam());
    level.Frames(2);
    World& w = *level.world;
    Object* still = w.CreateObject("StillCam");
    still->transform().SetPosition({3, 5, -4});
    Object* film = w.CreateObject("Film");
    auto* filmPlayer = film->AddComponent<TimelinePlayer>();
    filmPlayer->timeline = AssetRef<TimelineAsset>("Intro", std::make_shared<TimelineAsset>("Intro", 3.0f));
    auto* enter = w.CreateObject("CutIn")->AddComponent<CutSceneScript>();
    // Takes the whole stage setup and then changes only the still camera and its view angle, so
    // the remaining values stay valid.
    enter->camSetup = testing::PlayerLevel::StageCam();
    enter->camSetup.stillCam = &still->transform();
    enter->camSetup.stillCamFOV = 30;
    enter->cutScene = filmPlayer;
    auto* exit = w.CreateObject("CutOut")->AddComponent<CutSceneScript>();
    exit->exitCutScene = true;
    exit->cutScene = filmPlayer;
    ASSERT_TRUE(level.player->run);

    enter->CutSceneProc();
    EXPECT_EQ(enter->gamePlayManager.get(), level.gpm);  // found when first needed
    EXPECT_FALSE(level.player->run);
    EXPECT_TRUE(filmPlayer->isPlaying());
    // Ten seconds, long enough for the view angle to settle. The position must match exactly,
    // while the angle is allowed a small difference.
    level.Frames(600);
    EXPECT_EQ(level.cam->_camFollowTransform->position(), Vec3(3, 5, -4));
    EXPECT_NEAR(level.camera->fieldOfView, 30, 0.1f);

    // The film is 3 s long and has run out during those ten seconds. It is played again so that
    // the check below can tell whether the exit stops it.
    filmPlayer->Play();
    exit->CutSceneProc();
    EXPECT_TRUE(level.player->run);
    EXPECT_TRUE(filmPlayer->isPlaying());  // an exit only gives control back
}

TEST_F(EventsTest, ActivateObjectHidesItsObjectsUntilItsEventAndTellsItsAnimator) {
    Object* zombies = Make("DoorZombies");
    Object* door = Make("Door");
    auto* anim = door->AddComponent<Animator>();
    // The trigger is called "anim" here because that is the one ActivateObject fires on its
    // animator.
    anim->SetController(DoorController("anim"));
    // As a level template builds it: the list is filled before the component is created.
    door->SetActive(false);
    auto* ao = door->AddComponent<ActivateObject>();
    ao->objects = {zombies};
    ao->animator = anim;
    // Coming to life is what hides the listed objects, so they are off even before the level
    // starts. Had the list been filled afterwards, there would have been nothing to hide.
    door->SetActive(true);
    EXPECT_FALSE(zombies->activeSelf());
    Start();
    ASSERT_TRUE(ao->Call("ActivateObjects"));  // as an animation hook or a signal calls it
    EXPECT_TRUE(zombies->activeSelf());
    // The trigger is only set by the call; the animator needs to be updated before its state
    // changes.
    Frames(2);
    EXPECT_EQ(anim->CurrentStateName(0), "Open");
}

TEST_F(EventsTest, BlowZombiesBlowsTheZombieOfEachPlacement) {
    // Placements whose zombies the level start instantiates from the shipped template, which
    // keeps the controller on the child "Body" under the root the record holds.
    std::vector<StaticZombieSetup*> placements;
    for (const char* name : {"A", "B"}) placements.push_back(Zombie(name, false));
    auto* blow = Make("Barrel")->AddComponent<BlowZombies>();
    // The list holds objects, not placements. The third one has no StaticZombieSetup, so it has to
    // be passed over without harm and without changing the count.
    blow->staticZombieSetup = {&placements[0]->object(), &placements[1]->object(), Make("NotAPlacement")};
    Start();
    for (StaticZombieSetup* s : placements) {
        ASSERT_TRUE(s->staticZombie.zombieGO);
        ASSERT_TRUE(s->staticZombie.zombieController);
        // The root has no controller, so looking for it there would find nothing. The blow has to
        // go through the placement's record.
        EXPECT_EQ(s->staticZombie.zombieGO->GetComponent<ZombieController>(), nullptr);
    }
    const int live = gpm->activeZombies;
    ASSERT_TRUE(blow->Call("BlowThem"));
    for (StaticZombieSetup* s : placements) EXPECT_EQ(s->staticZombie.zombieController->_zombieState, ZombieState::Death);
    // Both zombies leave the live count through the blow itself, once each, with no frame run in
    // between.
    EXPECT_EQ(gpm->activeZombies, live - 2);
}

TEST_F(EventsTest, ZombieSpawnerBringsItsZombiesHalfASecondApartWhateverTheBudget) {
    // Four zombies wait at two spawn points; the difficulty allows none at all.
    auto* spawns = Make("Spawns", stageObjects)->AddComponent<SpawnZombieSetup>();
    spawns->zombieSpawnCount = 4;
    spawns->zombieMechanismBehaviour = ZombieMechanismBehaviour::Follow;
    // One point on each side at the same distance, so the check further down can compare the size
    // of x without knowing which point a zombie was given.
    for (float x : {-3.0f, 3.0f}) Make("Point", &spawns->object())->transform().SetPosition({x, 0, 6});
    auto* spawner = Make("Door")->AddComponent<ZombieSpawner>();
    // The budget is set to zero in every step, so whichever one is in force allows no zombie. The
    // list must not be empty, or the loop would change nothing.
    auto& steps = globals->gameConfig->difficultySetups;
    ASSERT_FALSE(steps.empty());
    for (auto& step : steps) step.maximumZombieInScene = 0;
    Start();
    EXPECT_EQ(spawner->_gamePlayManager.get(), gpm);  // given at level start
    // A reference, since the waiting list shrinks as zombies are brought in and the checks below
    // follow it.
    Stage& stage = levelManager->stages[0];
    ASSERT_EQ(stage.spawnZombies.size(), 4u);
    // A copy of the list as it was at the start, which later shows that the zombies were taken
    // from its front and in order.
    const std::vector<Ref<Object>> waiting = stage.spawnZombies;
    // Counts the zombies that have left the waiting list. This can lag behind the number of
    // requests, as a requested zombie may take some time to come.
    auto brought = [&] { return 4 - static_cast<int>(stage.spawnZombies.size()); };

    // Three requests are due at 0, 0.5 and 1 s. The checks fall at 0.45, 0.55 and 1.05 s, just
    // before or after these times, and the last wait shows that no fourth request follows.
    spawner->SpawnZombie(3);
    EXPECT_EQ(spawner->spawnRequests(), 1);  // the first at once
    EXPECT_EQ(gpm->activeZombies, 1);       // its place is reserved
    testing::RunSeconds(*world, 0.45);
    EXPECT_EQ(spawner->spawnRequests(), 1);
    // An upper bound only: the first zombie has been asked for but need not have arrived yet.
    EXPECT_LE(brought(), 1);
    testing::RunSeconds(*world, 0.1);
    EXPECT_EQ(spawner->spawnRequests(), 2);
    EXPECT_GE(brought(), 1);  // the first came within 0.5 s; the second may be on its way
    EXPECT_LE(brought(), 2);
    testing::RunSeconds(*world, 0.5);
    EXPECT_EQ(spawner->spawnRequests(), 3);
    testing::RunSeconds(*world, 2);
    EXPECT_EQ(spawner->spawnRequests(), 3);

    // Three came, in waiting order, to the spawn points, as spawned zombies; one still waits.
    EXPECT_EQ(brought(), 3);
    // Equal to the number that came, so a reserved place is not counted a second time when its
    // zombie appears.
    EXPECT_EQ(gpm->activeZombies, 3);
    ASSERT_EQ(stage.spawnZombies.size(), 1u);
    // The one left over is the last of the original order.
    EXPECT_EQ(stage.spawnZombies[0].get(), waiting[3].get());
    for (int i = 0; i < 3; ++i) {
        Object* go = waiting[static_cast<size_t>(i)].get();
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeSelf()) << i;
        EXPECT_NEAR(std::abs(go->transform().position().x), 3.0f, 1e-3f) << i;
        auto* z = go->GetComponentInChildren<ZombieController>(true);
        ASSERT_NE(z, nullptr);
        EXPECT_TRUE(z->_spawnedZombie) << i;
        EXPECT_FLOAT_EQ(z->_health, 50) << i;
    }
    EXPECT_FALSE(waiting[3]->activeSelf());
}

TEST_F(EventsTest, TheLevelStartGivesCutScenesAndZombieSpawnersOfEveryStageTheirManager) {
    auto* film = Make("Intro", stageObjects)->AddComponent<CutSceneScript>();
    // One level deeper than the cut scene, which sits directly under stageObjects, so the level
    // start has to search the whole tree and not only the first children.
    auto* door = Make("Door", Make("Gate", stageObjects))->AddComponent<ZombieSpawner>();
    Start();
    // No cut scene has been played, so the manager must have been handed out by the level start
    // and not looked up on first use.
    EXPECT_EQ(film->gamePlayManager.get(), gpm);
    EXPECT_EQ(door->_gamePlayManager.get(), gpm);
}

TEST_F(EventsTest, AnAuthoredSignalOpensTheStageOnlyWhenNoTargetIsLeft) {
    // The script itself has no steps. It is on the object to receive the signal that the timeline
    // sends to it.
    EventingScript* hook = Script("StageOpener");
    auto* player = hook->object().AddComponent<TimelinePlayer>();
    auto asset = std::make_shared<TimelineAsset>("Open", 1.0f);
    asset->AddSignal(TimelineSignal{0.1f, "", "CheckStageEnd", {}, ""});
    asset->Finalize();
    player->timeline = AssetRef<TimelineAsset>("Open", asset);
    // Being in play from the start, this zombie puts a target on the stage's list and so keeps the
    // stage closed.
    Zombie("Guard", false);
    Start();
    Object* trigger = stageSetup->nextStageTrigger.get();
    ASSERT_FALSE(gpm->_stageTargets.empty());
    ASSERT_FALSE(trigger->activeSelf());

    // The signal comes at 0.1 s, well within the 0.3 s run here, so the trigger stays off because
    // of the target and not because nothing was asked.
    player->Play();
    testing::RunSeconds(*world, 0.3);
    EXPECT_FALSE(trigger->activeSelf());  // a target is left

    gpm->_stageTargets.clear();  // stands in for the guard's death
    // The hook checks only when it is called. Clearing the targets opens nothing by itself, so the
    // timeline has to send its signal once more.
    player->Play();
    testing::RunSeconds(*world, 0.3);
    EXPECT_TRUE(trigger->activeSelf());
    // Opening the stage also moves the index on, here from 0 to 1, although the level has only one
    // stage.
    EXPECT_EQ(levelManager->stageIndex, 1);
}

TEST_F(EventsTest, AWatcherOverTheGuardsOpensTheStageThroughAnOpenerTimeline) {
    // The pattern of the level documentation: watcher -> script -> opener's timeline -> hook.
    auto* guard = Make("Guard", stageObjects)->AddComponent<StaticEnemySetup>();
    Object* opener = Make("Opener", stageObjects);
    // Kept off while it is put together, so that the film already has its timeline when the object
    // is switched on.
    opener->SetActive(false);
    opener->AddComponent<EventingScript>();
    auto* film = opener->AddComponent<TimelinePlayer>();
    auto asset = std::make_shared<TimelineAsset>("OpenStage", 1.0f);
    asset->AddSignal(TimelineSignal{0.6f, "", "CheckStageEnd", {}, ""});
    asset->Finalize();
    film->timeline = AssetRef<TimelineAsset>("OpenStage", asset);
    // This links the script to the hook: switching the opener on is enough to start its film, with
    // no Play call.
    film->playOnEnable = true;
    opener->SetActive(true);  // authored active: the script below switches it off at level start
    Object* watcherObject = Make("GuardsDown", stageObjects);
    auto* watcher = watcherObject->AddComponent<EnemiesDiedCallbackEvent>();
    auto* script = watcherObject->AddComponent<EventingScript>();
    // The script sits on the watcher's own object, which the watcher switches off as it fires.
    // Being listed here also makes the level start switch the opener off.
    script->eventing.activateObjects = {opener};
    watcher->enemies = {guard};
    watcher->eventingScript = script;
    Start();
    Object* trigger = stageSetup->nextStageTrigger.get();
    ASSERT_FALSE(opener->activeSelf());
    ASSERT_TRUE(guard->staticEnemy.enemyController);

    // Longer than the 0.6 s until the signal. With the guard alive, neither the watcher nor a film
    // left running from the setup may open the stage.
    testing::RunSeconds(*world, 1);
    EXPECT_FALSE(trigger->activeSelf());
    guard->staticEnemy.enemyController->_enemyState = EnemyState::Dead;  // stands in for its death
    gpm->_stageTargets.clear();                                           // which leaves the targets
    testing::RunSeconds(*world, 0.3);
    EXPECT_TRUE(opener->activeSelf());
    EXPECT_FALSE(trigger->activeSelf());  // the signal comes 0.6 s into the opener's timeline
    // Together with the 0.3 s before, this makes about 0.8 s since the guard's death, past the
    // signal at 0.6 s.
    testing::RunSeconds(*world, 0.5);
    EXPECT_TRUE(trigger->activeSelf());
}

}  // namespace
}  // namespace sw
