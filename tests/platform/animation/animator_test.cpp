// The Animator component in tiny worlds: curves bound to child transforms, active flags and
// reflected fields; hooks delivered by name to every component of the animated object (and one
// warning per clip and name without a receiver); state callbacks per animator; root motion
// with and without an after-animation-step callback; restart on re-activation; unscaled
// animators at time scale 0; controllers loaded as assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/aim_solver.h"
#include "platform/animation/animation_install.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_json.h"
#include "platform/animation/controller_json.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Seconds in one frame at 60 frames per second. The clips timed with it are 1 s long, so it is
// also the normalized time that one frame adds.
constexpr double kFrame = 1.0 / 60.0;

// Receives hooks and records them with their arguments.
class HookLog : public Component {
public:
    // RecordingState writes its enter and exit lines here too, so tests that want only hooks must
    // filter or clear the list first.
    std::vector<std::string> calls;
    void FootStep() { calls.push_back("FootStep"); }
    void PlaySFX(int id) { calls.push_back("PlaySFX " + std::to_string(id)); }
    // std::to_string prints six decimals, which is why the tests expect "0.500000" for a hook
    // value of 0.5.
    void ShakeCam(float v) { calls.push_back("ShakeCam " + std::to_string(v)); }
    void GoToScene(const std::string& s) { calls.push_back("GoToScene " + s); }
    // A clip's hook finds its receiver by the "op" text, so these names must match the ones in
    // kCharacter exactly.
    static void Describe(TypeBuilder<HookLog>& t) {
        t.Op("FootStep", &HookLog::FootStep);
        t.Op("PlaySFX", &HookLog::PlaySFX);
        t.Op("ShakeCam", &HookLog::ShakeCam);
        t.Op("GoToScene", &HookLog::GoToScene);
    }
};

// A second receiver of FootStep only.
class Footsteps : public Component {
public:
    int count = 0;
    void FootStep() { ++count; }
    static void Describe(TypeBuilder<Footsteps>& t) { t.Op("FootStep", &Footsteps::FootStep); }
};

// An interface panel with an alpha and a tint, driven by float and colour curves.
class Panel : public Component {
public:
    // The defaults matter: the character test expects alpha 1 and a white tint again once the
    // playing state no longer animates them.
    float alpha = 1.0f;
    Color tint{1, 1, 1, 1};
    // The float and colour tracks name these fields as text, so renaming one here means changing
    // the clips as well.
    static void Describe(TypeBuilder<Panel>& t) {
        t.Field("alpha", &Panel::alpha);
        t.Field("tint", &Panel::tint);
    }
};

// Takes over root motion: records what the animator offers and moves nothing.
class Steering : public Component {
public:
    std::vector<Vec3> deltas;
    Vec3 lastRoot{0};
    // Answering true makes the animator offer its motion to this component instead of moving the
    // body.
    bool HandlesAfterAnimationStep() const override { return true; }
    void OnAfterAnimationStep() override {
        auto* a = object().GetComponent<Animator>();
        // One entry is added for each callback, so the list's size tells how many frames were
        // offered.
        deltas.push_back(a->deltaPosition());
        lastRoot = a->rootPosition();
    }
    static void Describe(TypeBuilder<Steering>&) {}
};

// A state callback that keeps the first HookLog it finds on the animated object.
class RecordingState : public StateCallback {
public:
    std::string animName;
    int entered = 0, exited = 0;
    // Set on the first entry and then kept. If two animators shared one callback object, the
    // second would still point at the first one's log, which is what the per-animator test looks
    // for.
    HookLog* found = nullptr;
    void OnStateEntered(Animator& a, int) override {
        if (!found) found = a.object().GetComponent<HookLog>();
        ++entered;
        if (found) found->calls.push_back("enter " + animName);
    }
    // The log is looked up afresh here, so an exit is recorded even if found was never set.
    void OnStateExited(Animator& a, int) override {
        ++exited;
        if (HookLog* h = a.object().GetComponent<HookLog>()) h->calls.push_back("exit " + animName);
    }
    // Being a described field, animName can be filled from the "fields" object in the controller's
    // JSON, which gives each state its own label.
    static void Describe(TypeBuilder<RecordingState>& t) { t.Field("animName", &RecordingState::animName); }
};

// These names are the ones the JSON uses for component and callback types. Both fixtures register
// them before creating any character or loading any asset.
void RegisterTestTypes(TypeRegistry& types) {
    RegisterComponent<HookLog>(types, "HookLog");
    RegisterComponent<Footsteps>(types, "Footsteps");
    RegisterComponent<Panel>(types, "Panel");
    RegisterComponent<Steering>(types, "Steering");
    RegisterStateCallback<RecordingState>(types, "RecordingState");
}

// A parse error is reported with its JSON pointer and reason, but as a non-fatal failure: the test
// carries on with whatever controller came back.
std::shared_ptr<AnimationController> Controller(const std::string& json) {
    auto r = ParseControllerJson(json);
    EXPECT_FALSE(r.error) << (r.error ? r.error->jsonPointer + ": " + r.error->reason : "");
    return r.controller;
}

// Idle (entry, callback "Idle") -> Walk on trigger "Go"; Walk moves at 2 m/s and has hooks.
const char* kCharacter = R"({
  "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Fade", "type": "float" } ],
  "clips": [
    { "name": "Idle", "length": 1, "loop": true,
      "tracks": [ { "path": "Hips", "property": "position", "keys": [ { "t": 0, "v": [0, 0.9, 0] } ] },
                  { "path": "Icon", "property": "active", "keys": [ { "t": 0, "v": 0 } ] },
                  { "path": "Ui", "property": "float", "component": "Panel", "field": "alpha",
                    "keys": [ { "t": 0, "v": 0 }, { "t": 1, "v": 1 } ] },
                  { "path": "Ui", "property": "color", "component": "Panel", "field": "tint",
                    "keys": [ { "t": 0, "v": [1, 0, 0, 1] } ] } ] },
    { "name": "Walk", "length": 1, "loop": true, "rootMotion": { "velocity": [0, 0, 2] },
      "tracks": [ { "path": "Hips/Spine", "property": "rotation", "keys": [ { "t": 0, "v": [0, 30, 0] } ] } ],
      "hooks": [ { "t": 0.25, "op": "FootStep" }, { "t": 0.5, "op": "PlaySFX", "int": 7 },
                 { "t": 0.6, "op": "ShakeCam", "float": 0.5 }, { "t": 0.7, "op": "GoToScene", "string": "Menu" },
                 { "t": 0.75, "op": "NobodyListens" } ] }
  ],
  "layers": [ { "states": [
    { "name": "Idle", "clip": "Idle", "callbacks": [ { "type": "RecordingState", "fields": { "animName": "Idle" } } ],
      "transitions": [ { "to": "Walk", "conditions": [ { "parameter": "Go" } ] } ] },
    { "name": "Walk", "clip": "Walk", "callbacks": [ { "type": "RecordingState", "fields": { "animName": "Walk" } } ] }
  ] } ]
})";

// Each test gets a fresh world and one parsed controller, which all its characters share. Anything
// that differs between two characters must therefore live in their animators, not in the
// controller.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallAnimation(world);
        RegisterTestTypes(world.types());
        controller = Controller(kCharacter);
    }

    // A character: root with an animator, Hips/Spine bones, an "Icon" and a "Ui" panel child.
    Animator* MakeCharacter(const std::string& name, Vec3 at = Vec3{0}) {
        // The object names below form the track paths "Hips", "Hips/Spine", "Icon" and "Ui", which
        // are relative to the animated root.
        Object* root = world.CreateObject(name);
        root->transform().SetPosition(at);
        Object* hips = world.CreateObject("Hips", &root->transform());
        world.CreateObject("Spine", &hips->transform());
        world.CreateObject("Icon", &root->transform());
        world.CreateObject("Ui", &root->transform())->AddComponent<Panel>();
        root->AddComponent<HookLog>();
        auto* a = root->AddComponent<Animator>();
        // The controller is assigned last, when the children its tracks address and the HookLog
        // its hooks call already exist.
        a->SetController(controller);
        return a;
    }

    World world;
    std::shared_ptr<AnimationController> controller;
};

TEST_F(AnimatorTest, CurvesDriveChildTransformsActiveFlagsAndReflectedFields) {
    Animator* a = MakeCharacter("Char");
    Transform& root = a->transform();
    // Set before the first frame, and different from zero, so that the 30 degrees expected in Walk
    // prove the curve replaces the bind rotation; adding to it would give 35.
    root.Find("Hips/Spine")->SetLocalEulerAngles(Vec3{0, 5, 0});  // its bind pose
    testing::RunFrames(world, 30);  // 0.5 s into Idle
    EXPECT_NEAR(root.Find("Hips")->localPosition().y, 0.9f, 1e-5f);
    EXPECT_FALSE(root.Find("Icon")->object().activeSelf());
    Panel* panel = root.Find("Ui")->object().GetComponent<Panel>();
    // Alpha rises linearly from 0 to 1 over one second, so 30 frames give 0.5. The tolerance is a
    // little over one frame's change of 0.017.
    EXPECT_NEAR(panel->alpha, 0.5f, 0.02f);
    EXPECT_EQ(panel->tint, (Color{1, 0, 0, 1}));

    a->SetTrigger("Go");
    testing::RunFrames(world, 2);
    EXPECT_EQ(a->CurrentStateName(0), "Walk");
    EXPECT_NEAR(root.Find("Hips/Spine")->localEulerAngles().y, 30.0f, 1e-3f);
    // Walk does not animate the rest: it goes back to the bind pose.
    EXPECT_TRUE(root.Find("Icon")->object().activeSelf());
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(panel->tint, (Color{1, 1, 1, 1}));

    a->SetTrigger("NoSuchTrigger");  // warns, does nothing
    a->SetBool("Go", true);          // wrong kind: warns, does nothing
}

// A character wears one of the skins it carries: the bones of the others are inactive and
// neither evaluated nor written; a skin put on takes the pose it would have had all along.
TEST_F(AnimatorTest, InactiveBonesAreLeftAloneAndTakeTheirPoseWhenShown) {
    // In one second the skin rises from y = 0 to 2 while its bone turns 90 degrees about y, so the
    // pose at any moment shows how far the clip has played.
    std::shared_ptr<AnimationController> sway = Controller(R"({
      "clips": [ { "name": "Sway", "length": 1, "loop": true, "tracks": [
        { "path": "Skin", "property": "position", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1, "v": [0, 2, 0] } ] },
        { "path": "Skin/Bone", "property": "rotation", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1, "v": [0, 90, 0] } ] } ] } ],
      "layers": [ { "states": [ { "name": "Sway", "clip": "Sway" } ] } ] })");
    // Returns the skin and not the root: the tests switch the skin off while the animator on the
    // root keeps running.
    auto make = [&](const char* name) {
        Object* root = world.CreateObject(name);
        Object* skin = world.CreateObject("Skin", &root->transform());
        world.CreateObject("Bone", &skin->transform());
        root->AddComponent<Animator>()->SetController(sway);
        return skin;
    };
    // The same skin, worn all along and carried until now (the same bind pose).
    Object* worn = make("Worn");
    Object* carried = make("Carried");
    for (Object* skin : {worn, carried}) skin->transform().SetLocalPosition({5, 5, 5});
    // Both skins are active for this frame, so the two animators start together and stay at the
    // same clip time.
    testing::RunFrames(world, 1);
    carried->SetActive(false);
    // A hand-made marker that no key of the clip produces; any write to the inactive skin would
    // replace it.
    carried->transform().SetLocalPosition({7, 7, 7});
    testing::RunFrames(world, 20);
    // 21 frames have played, 0.35 of the clip, which puts the worn skin at about y = 0.7.
    EXPECT_GT(worn->transform().localPosition().y, 0.5f);
    EXPECT_EQ(carried->transform().localPosition(), Vec3(7, 7, 7)) << "not written while inactive";

    carried->SetActive(true);
    testing::RunFrames(world, 1);
    // One frame is enough to catch up: the carried skin must stand at the clip's present time,
    // about y = 0.73, not at its start or at the marker.
    EXPECT_EQ(carried->transform().localPosition(), worn->transform().localPosition());
    const Quat a = worn->transform().Find("Bone")->localRotation(), b = carried->transform().Find("Bone")->localRotation();
    // The comparison is exact because both animators evaluate the same curve at the same time, so
    // even a rounding difference would mean they had drifted apart.
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
}

TEST_F(AnimatorTest, HooksReachEveryComponentWithThatOperationWithTheirArguments) {
    Animator* a = MakeCharacter("Char");
    auto* extra = a->object().AddComponent<Footsteps>();
    // Capturing begins before Walk is entered, so the first warning for the unheard hook is
    // counted.
    log::LogCapture capture;
    a->SetTrigger("Go");
    testing::RunFrames(world, 60);  // one loop of Walk
    HookLog* h = a->object().GetComponent<HookLog>();
    std::vector<std::string> hooks;
    // rfind with position 0 tests for a prefix. It drops the lines written by the state callbacks
    // and keeps only the hooks.
    for (const auto& c : h->calls)
        if (c.rfind("enter", 0) != 0 && c.rfind("exit", 0) != 0) hooks.push_back(c);
    EXPECT_EQ(hooks, (std::vector<std::string>{"FootStep", "PlaySFX 7", "ShakeCam 0.500000", "GoToScene Menu"}));
    EXPECT_EQ(extra->count, 1);

    // A hook nobody receives warns once per clip and name, however often and on however many animators.
    Animator* b = MakeCharacter("Other");
    b->SetTrigger("Go");
    // The first animator plays three more loops, taking its FootStep count from 1 to 4. The
    // unheard hook is passed about seven times by the two animators together, yet is logged once.
    testing::RunFrames(world, 180);
    EXPECT_EQ(capture.Count("NobodyListens"), 1);
    EXPECT_EQ(extra->count, 4);
}

TEST_F(AnimatorTest, ALongFrameDeliversEveryHookItSkippedOverInOrder) {
    Animator* a = MakeCharacter("Char");
    a->SetTrigger("Go");
    // One ordinary frame enters Walk without reaching the first hook at 0.25 s; clearing the log
    // then removes the enter and exit lines.
    testing::RunFrames(world, 1);
    HookLog* h = a->object().GetComponent<HookLog>();
    h->calls.clear();
    world.Step(2.0);  // a stall: two loops of Walk in one frame
    // Two seconds cover the one-second clip twice, so each hook is due twice. The order must be
    // loop by loop, not the two calls of each hook side by side.
    EXPECT_EQ(h->calls, (std::vector<std::string>{"FootStep", "PlaySFX 7", "ShakeCam 0.500000", "GoToScene Menu",
                                                  "FootStep", "PlaySFX 7", "ShakeCam 0.500000", "GoToScene Menu"}));
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnStateCallbacks) {
    Animator* a = MakeCharacter("A");
    Animator* b = MakeCharacter("B");
    testing::RunFrames(world, 1);
    // Idle and Walk both carry a RecordingState; the lookup by type is expected to give Idle's, as
    // the label check below confirms.
    auto* ca = a->GetStateCallback<RecordingState>();
    auto* cb = b->GetStateCallback<RecordingState>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(ca->animName, "Idle");
    EXPECT_EQ(ca->found, a->object().GetComponent<HookLog>());
    EXPECT_EQ(cb->found, b->object().GetComponent<HookLog>());
    EXPECT_EQ(ca->entered, 1);

    // Only the first animator gets the trigger, so any change seen in the second one's callbacks
    // would mean shared state.
    a->SetTrigger("Go");
    testing::RunFrames(world, 1);
    auto walkA = a->StateCallbacks(0, "Walk");
    ASSERT_EQ(walkA.size(), 1u);
    EXPECT_EQ(static_cast<RecordingState*>(walkA[0])->entered, 1);
    EXPECT_EQ(ca->exited, 1);
    // The second animator already has its own Walk callback although it has never entered that
    // state, so the zero is read from a real object.
    EXPECT_EQ(static_cast<RecordingState*>(b->StateCallbacks(0, "Walk")[0])->entered, 0);
    EXPECT_EQ(cb->exited, 0);
}

TEST_F(AnimatorTest, RootMotionMovesTheBodyUnlessACallbackTakesItOver) {
    Animator* plain = MakeCharacter("Plain");
    plain->applyRootMotion = true;
    Animator* steered = MakeCharacter("Steered", Vec3{10, 0, 0});
    steered->applyRootMotion = true;
    auto* steering = steered->object().AddComponent<Steering>();
    // A quarter turn about y maps the clip's local +z to world +x, which tells motion applied in
    // the body's frame from motion applied in world axes.
    plain->transform().SetEulerAngles(Vec3{0, 90, 0});  // facing +x: forward motion goes along +x
    plain->SetTrigger("Go");
    steered->SetTrigger("Go");
    testing::RunFrames(world, 30);  // 0.5 s at 2 m/s

    Vec3 p = plain->transform().position();
    // 30 frames at 2 m/s cover 1 m, and the tight tolerance leaves no room for a first frame
    // without motion.
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    // deltaPosition covers the last frame alone, about 0.033 m, and not the metre walked so far.
    EXPECT_NEAR(math::Length(plain->deltaPosition()), 2.0f / 60.0f, 1e-4f);

    EXPECT_EQ(steered->transform().position(), (Vec3{10, 0, 0}));  // the callback decides; it moved nothing
    // One offer per frame, including the frame in which the trigger is taken. The size is asserted
    // first because back() needs a non-empty list.
    ASSERT_EQ(steering->deltas.size(), 30u);
    EXPECT_NEAR(steering->deltas.back().z, 2.0f / 60.0f, 1e-4f);
    // The body stayed at z = 0, so the offered root position is only ever one frame ahead of it;
    // refused motion does not pile up.
    EXPECT_NEAR(steering->lastRoot.z, 2.0f / 60.0f, 1e-4f);

    steering->SetEnabled(false);  // a disabled callback takes nothing over
    testing::RunFrames(world, 30);
    // Only the 30 frames since the callback was disabled count, giving 1 m. Had the earlier
    // refused motion been caught up, this would be 2 m.
    EXPECT_NEAR(steered->transform().position().z, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, ReactivationRestartsFromTheEntryState) {
    Animator* a = MakeCharacter("Char");
    a->SetTrigger("Go");
    testing::RunFrames(world, 5);
    EXPECT_EQ(a->CurrentStateName(0), "Walk");
    // Deactivated in the middle of Walk, so a later return to Idle can only come from the restart.
    a->object().SetActive(false);
    testing::RunFrames(world, 5);
    a->object().SetActive(true);
    testing::RunFrames(world, 1);
    EXPECT_EQ(a->CurrentStateName(0), "Idle");
    // The callback object survives the restart: it counted the first start and this one. A newly
    // created callback would show 1.
    EXPECT_EQ(a->GetStateCallback<RecordingState>()->entered, 2);
    // Time starts again from zero, so only the single frame since reactivation has been played.
    EXPECT_NEAR(a->instance()->layerStatus(0).normalizedTime, kFrame, 1e-4);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsAtTimeScaleZero) {
    Animator* game = MakeCharacter("Game");
    Animator* menu = MakeCharacter("Menu");
    menu->updateMode = AnimatorUpdateMode::Unscaled;
    // One frame at normal scale lets both animators enter Idle, so the frozen one has a known time
    // of 1/60 to stay at.
    testing::RunFrames(world, 1);
    world.clock().SetTimeScale(0.0f);
    testing::RunFrames(world, 31);
    EXPECT_NEAR(game->instance()->layerStatus(0).normalizedTime, kFrame, 1e-4);
    // The unscaled animator has played 31 frames on top of the first, 32/60 or about 0.533 of its
    // clip, while the scaled one stays at 0.017.
    EXPECT_NEAR(menu->instance()->layerStatus(0).normalizedTime, 31 * kFrame + kFrame, 1e-3);
    Panel* frozen = game->transform().Find("Ui")->object().GetComponent<Panel>();
    Panel* moving = menu->transform().Find("Ui")->object().GetComponent<Panel>();
    EXPECT_LT(frozen->alpha, 0.05f);
    EXPECT_NEAR(moving->alpha, 32 * kFrame, 0.01f);
}

TEST_F(AnimatorTest, OverrideSlotsArePerAnimator) {
    Animator* a = MakeCharacter("A");
    Animator* b = MakeCharacter("B");
    // The replacement has its own name, IdleB, while the slot keeps the name Idle, so the SlotClip
    // checks can tell which clip fills the slot.
    auto variant = ParseClipJson(R"({ "name": "IdleB", "length": 1, "loop": true,
        "tracks": [ { "path": "Hips", "property": "position", "keys": [ { "t": 0, "v": [0, 0.5, 0] } ] } ] })");
    // Both animators use the same controller object, so the override must be stored in this
    // animator or the second one would change too.
    a->SetClipOverride("Idle", variant.clip);
    testing::RunFrames(world, 2);
    EXPECT_NEAR(a->transform().Find("Hips")->localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(b->transform().Find("Hips")->localPosition().y, 0.9f, 1e-5f);
    EXPECT_EQ(a->SlotClip("Idle")->name(), "IdleB");
    EXPECT_EQ(b->SlotClip("Idle")->name(), "Idle");
}

// Controllers, clips and state callbacks as assets in a temporary assets folder.
class AnimatorAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // the removal clears what an interrupted run may have left.
        root = std::filesystem::temp_directory_path() / ("sw-anim-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Anim");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The path is given without its extension, in the form that controllers and templates use to
    // refer to an asset.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / (path + ".json")) << text;
    }
    // The tests write their files first and then call this, so the assets exist on disk before the
    // world is built.
    std::unique_ptr<World> MakeWorld() {
        WorldOptions o;
        o.assetsRoot = root;
        auto w = std::make_unique<World>(o);
        InstallAnimation(*w);
        RegisterTestTypes(w->types());
        return w;
    }
    std::filesystem::path root;
};

TEST_F(AnimatorAssetsTest, TemplateAnimatorLoadsItsControllerAndClipsByPath) {
    // The clip carries no "name", so that the name check below has only the path to draw on. Its
    // hook lies at 0.5 s, where the body reaches its highest point.
    Write("Anim/Bob", R"({ "kind": "AnimationClip", "length": 1, "loop": true,
        "tracks": [ { "path": "Body", "property": "position", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 0.5, "v": [0, 1, 0] } ] } ],
        "hooks": [ { "t": 0.5, "op": "FootStep" } ] })");
    Write("Anim/Bobber", R"({ "kind": "AnimationController",
        "layers": [ { "states": [ { "name": "Bob", "clip": "Anim/Bob",
                                    "callbacks": [ { "type": "RecordingState", "fields": { "animName": "Bob" } } ] } ] } ] })");
    Write("Bobber", R"({ "kind": "template", "root": { "name": "Bobber",
        "components": [ { "type": "Animator", "controller": "Anim/Bobber", "updateMode": "Unscaled" }, { "type": "HookLog" } ],
        "children": [ { "name": "Body" } ] } })");
    auto w = MakeWorld();
    Object* o = w->Instantiate("Bobber");
    auto* a = o->GetComponent<Animator>();
    ASSERT_NE(a->controllerAsset(), nullptr);
    EXPECT_EQ(a->SlotClip("Bob")->name(), "Bob");  // a clip file without a name is named by its path
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::Unscaled);
    testing::RunFrames(*w, 15);
    // 15 frames are 0.25 s, halfway to the key at 0.5 s, so the body is halfway up.
    EXPECT_NEAR(o->transform().Find("Body")->localPosition().y, 0.5f, 1e-3f);
    // 31 frames in all, about 0.517 s: just past the hook at 0.5 s and well before the loop comes
    // round, so one FootStep is expected.
    testing::RunFrames(*w, 16);
    EXPECT_EQ(o->GetComponent<HookLog>()->calls, (std::vector<std::string>{"enter Bob", "FootStep"}));
}

TEST_F(AnimatorAssetsTest, AimSolverIsAuthoredWithItsBoneChainAndTarget) {
    Write("Shooter", R"({ "kind": "template", "root": { "name": "Shooter",
        "components": [ { "type": "AimSolver", "bones": ["Spine", "Spine/Chest"], "aimTransform": "Spine/Chest",
                          "target": "Target", "weight": 0.5, "maxDegrees": 60 } ],
        "children": [ { "name": "Spine", "children": [ { "name": "Chest" } ] }, { "name": "Target", "position": [3, 0, 3] } ] } })");
    auto w = MakeWorld();
    Object* o = w->Instantiate("Shooter");
    auto* aim = o->GetComponent<AimSolver>();
    ASSERT_EQ(aim->bones.size(), 2u);
    // The bone paths are resolved from the object that holds the solver, so "Spine/Chest" must be
    // the very transform that Find returns.
    EXPECT_EQ(aim->bones[1].get(), o->transform().Find("Spine/Chest"));
    testing::RunFrames(*w, 1);
    // The target at (3, 0, 3) lies 45 degrees from forward. With a weight of 0.5 the chest turns
    // half of that, 22.5 degrees, well inside the 60-degree limit.
    EXPECT_NEAR(math::Angle(o->transform().Find("Spine/Chest")->forward(), math::kForward), 22.5f, 1.0f);
}

TEST_F(AnimatorAssetsTest, BrokenControllersFailToLoadWithThePointer) {
    // A valid clip for the second and third cases, so that loading gets past the clip reference
    // and fails at the callback instead.
    Write("Anim/A", R"({ "kind": "AnimationClip", "length": 1 })");
    struct Case {
        const char* text;
        const char* pointer;
    } cases[] = {
        {R"({ "kind": "AnimationController", "layers": [ { "states": [ { "name": "S", "clip": "Anim/Missing" } ] } ] })",
         "/layers/0/states/0/clip"},
        {R"({ "kind": "AnimationController", "layers": [ { "states": [ { "name": "S", "clip": "Anim/A",
             "callbacks": [ { "type": "NoSuchCallback" } ] } ] } ] })",
         "/layers/0/states/0/callbacks/0/type"},
        {R"({ "kind": "AnimationController", "layers": [ { "states": [ { "name": "S", "clip": "Anim/A",
             "callbacks": [ { "type": "RecordingState", "fields": { "animNam": "x" } } ] } ] } ] })",
         "/layers/0/states/0/callbacks/0/fields/animNam"},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets its own file name and its own world, so no result from an earlier case
        // can be reused.
        std::string path = "Anim/Broken" + std::to_string(i++);
        Write(path, c.text);
        auto w = MakeWorld();
        try {
            w->assets().Load<AnimationController>(path);
            // Reached only if the broken controller loads. The failure is non-fatal, so the
            // remaining cases still run and the output names the file.
            ADD_FAILURE() << "loaded " << path;
        } catch (const AssetError& e) {
            // The pointer must lead to the exact faulty value, down to the misspelt field name, so
            // that an author can find it in the file.
            EXPECT_EQ(e.pointer(), c.pointer) << e.what();
        }
    }
}

}  // namespace
}  // namespace sw
