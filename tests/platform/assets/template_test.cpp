// Templates and scenes from authored JSON: fields, references inside the tree, nested
// templates with overrides, shared configuration records, and every kind of load error
// reported with its file and JSON pointer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/assets/asset_database.h"
#include "platform/assets/asset_ref.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

// Loads authored JSON through a World and checks what comes out: the object tree, resolved
// references, overrides, shared records, scene changes and errors. The JSON names component types,
// records and enums by string, so both fixtures register them under those names before the first
// load. The types declared here give the loader one field of each sort to fill, and hook counters
// show when it called them. Failures arrive as AssetError, read by file, pointer and reason. The
// second fixture writes its own folder with links, for the cases that depend on real paths.
enum class Mode { Idle, Chase };

// A record, not a component: objects reach it through an AssetRef and share one instance. The
// default health of 100 differs from the 80 expected after loading, so a field that was never read
// would show.
struct Tuning {
    int health = 100;
    std::vector<std::string> names;
    static void Describe(TypeBuilder<Tuning>& t) {
        t.Field("health", &Tuning::health);
        t.Field("names", &Tuning::names);
    }
};

// Has no fields on purpose. It gives Ref<Part> a component type to resolve to, where the path in
// the JSON names an object and the reference must end at the component on it.
struct Part : Component {
    static void Describe(TypeBuilder<Part>&) {}
};

// Carries a number, an enum, a reference to a transform, one to another component and one to a
// shared asset. The two members left out of Describe are the hook's own record and are not
// authored data: on a copied object created must read 1, where a carried-over count would give 2.
struct Brain : Component {
    float speed = 1;
    Mode mode = Mode::Idle;
    Ref<Transform> target;
    Ref<Part> body;
    AssetRef<Tuning> config;
    bool partnerSeenWhenCreated = false;
    int created = 0;
    void OnCreated() override {
        // Counted rather than flagged, so a hook that ran twice shows as 2.
        ++created;
        partnerSeenWhenCreated = target.get() != nullptr;  // references resolve before hooks
    }
    static void Describe(TypeBuilder<Brain>& t) {
        t.Field("speed", &Brain::speed);
        t.Field("mode", &Brain::mode);
        t.Field("target", &Brain::target);
        t.Field("body", &Brain::body);
        t.Field("config", &Brain::config);
    }
};

// A list of references, for the case where an override meets a list that the base template has
// already filled.
struct Squad : Component {
    std::vector<Ref<Transform>> members;
    static void Describe(TypeBuilder<Squad>& t) { t.Field("members", &Squad::members); }
};

class TemplateTest : public ::testing::Test {
protected:
    // The fixtures macro must be a string literal, since it is joined to "/assets" by literal
    // concatenation. Registration happens here, ahead of any test body, so each test may load at
    // once.
    TemplateTest() : world(WorldOptions{STORMWALK_FIXTURES_DIR "/assets"}) {
        world.SetLayers(LayerTable{.names = {"Default"}});  // the fixtures name layer "Default"
        world.types().RegisterRecord<Tuning>("Tuning");
        world.types().RegisterEnum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Chase", Mode::Chase}});
        RegisterComponent<Part>(world.types(), "Part");
        RegisterComponent<Brain>(world.types(), "Brain");
        RegisterComponent<Squad>(world.types(), "Squad");
    }
    World world;
};

TEST_F(TemplateTest, InstantiateBuildsTheTreeResolvesReferencesAndRunsCreatedHooksInsideTheCall) {
    Object* z = world.Instantiate("Zombie");
    ASSERT_NE(z, nullptr);
    auto* brain = z->GetComponent<Brain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->created, 1);
    EXPECT_TRUE(brain->partnerSeenWhenCreated);
    EXPECT_EQ(z->tag(), "Zombie");
    // 2.5 and Chase both differ from the defaults in Brain (1 and Idle), so these two checks fail
    // if the loader skips a field.
    EXPECT_EQ(brain->speed, 2.5f);
    EXPECT_EQ(brain->mode, Mode::Chase);
    EXPECT_EQ(brain->target.get(), z->transform().Find("Body/Head"));
    // The reference is typed Part, so it must equal the component found on Body, not the object or
    // its transform.
    EXPECT_EQ(brain->body.get(), z->transform().Find("Body")->object().GetComponent<Part>());
    EXPECT_FLOAT_EQ(brain->target->position().y, 1.5f);
    // An assertion, because the next line dereferences the reference.
    ASSERT_TRUE(brain->config);
    EXPECT_EQ(brain->config->health, 80);

    // The configuration is one shared asset: a change is seen by every holder.
    Object* z2 = world.Instantiate("Zombie");
    // Written through the first zombie and read through the second: a private copy per object
    // would still read 80 there.
    brain->config->health = 1;
    EXPECT_EQ(z2->GetComponent<Brain>()->config->health, 1);
}

// Two zombies are nested in one parent, each with its own Body/Head. The first is overridden and
// active, the second is switched off, so overrides, reference scope and hook timing are seen side
// by side.
TEST_F(TemplateTest, NestedTemplatesApplyOverridesAndKeepTheirOwnReferences) {
    Object* h = world.Instantiate("Horde");
    ASSERT_EQ(h->transform().childCount(), 2);
    Object& boss = h->transform().GetChild(0)->object();
    Object& other = h->transform().GetChild(1)->object();
    EXPECT_EQ(boss.name(), "Boss");
    EXPECT_EQ(boss.GetComponents<Brain>().size(), 1u);  // overridden, not added
    EXPECT_EQ(boss.GetComponent<Brain>()->speed, 9.0f);
    EXPECT_EQ(boss.GetComponent<Brain>()->mode, Mode::Chase);  // the base's value stays
    EXPECT_EQ(boss.transform().localScale(), Vec3(2, 2, 2));
    // The path is resolved inside the nested tree: the boss must aim at its own head although its
    // sibling has one at the same path.
    EXPECT_EQ(boss.GetComponent<Brain>()->target.get(), boss.transform().Find("Body/Head"));
    EXPECT_EQ(other.name(), "Zombie");
    EXPECT_FALSE(other.activeSelf());
    EXPECT_EQ(other.GetComponent<Brain>()->created, 0);  // inactive: not created yet
    // Activation runs the held-back hook at once, inside this call, without a world step.
    other.SetActive(true);
    EXPECT_EQ(other.GetComponent<Brain>()->created, 1);
}

// The expected list is B, A, B. The repeated entry and the order both matter: appending to the
// base list, merging by name or dropping duplicates would each give another result.
TEST_F(TemplateTest, OverridingAListOfReferencesInANestedTemplateReplacesTheBaseList) {
    Object* p = world.Instantiate("Platoon");
    Object& squad = p->transform().GetChild(1)->object();
    const auto& m = squad.GetComponent<Squad>()->members;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].get(), squad.transform().Find("B"));
    EXPECT_EQ(m[1].get(), squad.transform().Find("A"));
    EXPECT_EQ(m[2].get(), squad.transform().Find("B"));
}

// Copies from the live object rather than from its asset. References that point into the source
// tree move to the matching place in the copy, and those that point elsewhere, or at assets, stay
// as they are.
TEST_F(TemplateTest, CopyingALiveObjectRemapsReferencesInsideItsTreeAndKeepsOthers) {
    Object* z = world.Instantiate("Zombie");
    Object* outside = world.CreateObject("Outside");
    // Differs from the authored 2.5, so the 7 read from the copy can only come from the live
    // state.
    z->GetComponent<Brain>()->speed = 7;
    z->transform().SetPosition({4, 0, 0});
    Object* copy = world.Instantiate(*z);
    auto* b = copy->GetComponent<Brain>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->created, 1);
    EXPECT_EQ(b->speed, 7.0f);
    EXPECT_EQ(b->target.get(), copy->transform().Find("Body/Head"));  // into the copy
    EXPECT_EQ(b->body.get(), copy->transform().Find("Body")->object().GetComponent<Part>());
    EXPECT_EQ(b->config.get(), z->GetComponent<Brain>()->config.get());  // assets are shared
    EXPECT_FLOAT_EQ(copy->transform().position().x, 4.0f);

    // Now the target lies outside the copied tree, so there is no counterpart to move it to.
    z->GetComponent<Brain>()->target = &outside->transform();
    EXPECT_EQ(world.Instantiate(*z)->GetComponent<Brain>()->target.get(), &outside->transform());  // kept
}

// Follows one load through its two stages. While activation is withheld the old scene stays whole
// and progress rests at 0.9; once it is allowed, the next step swaps the scenes and finishes the
// load.
TEST_F(TemplateTest, SceneLoadReplacesTheSceneAndKeepsPersistentObjects) {
    Object* keep = world.CreateObject("GlobalVars");
    world.DontDestroyOnLoad(keep);
    Object* drop = world.CreateObject("Temporary");
    // Watches the object without owning it. After the scene change the raw pointer may dangle,
    // while the Ref can still be asked and turns false.
    Ref<Object> dropRef(drop);
    auto load = world.LoadSceneAsync("Arena");
    load->allowSceneActivation = false;
    // Loading moves on as the world steps, so progress is read only after a step.
    world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(dropRef);
    load->allowSceneActivation = true;
    world.Step(1.0 / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.sceneName(), "Arena");
    EXPECT_FALSE(dropRef);
    // Compares addresses: the very same object must survive, not one rebuilt under the same name.
    EXPECT_EQ(world.Find("GlobalVars"), keep);
    Object* lookout = world.Find("Lookout");
    ASSERT_NE(lookout, nullptr);
    // Lookout and Keeper are looked up separately in the scene, and the reference between them
    // must be resolved by the time the load is done.
    EXPECT_EQ(lookout->GetComponent<Brain>()->target.get(), &world.Find("Keeper")->transform());
    EXPECT_NE(world.Find("Boss"), nullptr);
}

TEST_F(TemplateTest, BrokenAssetsFailWithFileJsonPointerAndReason) {
    // The pointer must match exactly, the reason only has to occur in the message. An empty
    // pointer goes with errors about the file or its name as a whole, such as bad JSON or a
    // refused name.
    struct Case {
        const char* path;
        const char* pointer;
        const char* reason;
    } cases[] = {
        {"Broken/BadJson", "", "not valid JSON"},
        {"Broken/UnknownType", "/root/components/0/type", "unknown component type \"Nope\""},
        {"Broken/UnknownField", "/root/components/0/sped", "no field \"sped\""},
        {"Broken/WrongType", "/root/components/0/speed", "expected a number, found string"},
        {"Broken/Dangling", "/root/components/0/target", "no object at \"Missing/Child\""},
        {"Broken/WrongRefKind", "/root/components/0/body", "is not a component of the field's type"},
        {"Broken/Duplicate", "/root/components/0/target", "duplicate name"},
        {"Broken/BadEnum", "/root/components/0/mode", "\"Dance\" is not a value of Mode"},
        {"Broken/HugeNumber", "/root/position/1", "a number beyond the float range"},
        {"Broken/HugeField", "/root/components/0/speed", "expected a number within the float range"},
        {"Broken/MissingAsset", "/root/components/0/config", "missing asset \"Config/Nowhere\""},
        {"Broken/UnknownKind", "/kind", "unknown asset kind \"sandwich\""},
        {"Broken/SelfNested", "/root/template", "refers to itself"},
        {"Broken/NotThere", "", "missing asset \"Broken/NotThere\""},
        {"../Zombie", "", "refused resource name"},
        {"/etc/passwd", "", "refused resource name"},
        {"C:Zombie", "", "refused resource name"},
        {"file://Zombie", "", "refused resource name"},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case. A load that fails halfway, say at components/0, must take
        // back the objects it had already made, so the count has to return to this value.
        size_t before = world.objectCount();
        try {
            world.Instantiate(c.path);
            // Records the failure and lets the loop go on, so one asset that loads by mistake does
            // not hide the remaining cases.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.pointer(), c.pointer) << c.path << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.path << ": " << e.what();
            // rfind with position 0 tests for a prefix. Only names under Broken/ that have a file
            // can report one; the absent asset and the refused names are left out of this check.
            if (std::string(c.path).rfind("Broken/", 0) == 0 && std::string(c.path) != "Broken/NotThere") {
                EXPECT_NE(e.file().find(".json"), std::string::npos) << c.path;
            }
        }
        EXPECT_EQ(world.objectCount(), before) << c.path << " left objects behind";
    }
}

// An assets folder of its own, at an absolute path, with links in and out of it.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        base = std::filesystem::path(::testing::TempDir()) / ("sw-assets-" + std::to_string(::getpid()));
        // Clears what an interrupted run may have left: creating a link fails if its name already
        // exists.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "assets");
        std::filesystem::create_directories(base / "outside");
        // Valid JSON with a wrong value: health is an int and gets a string, so the error arises
        // inside this file at /value/health.
        Write("assets/Tune.json", R"({"kind":"record","type":"Tuning","value":{"health":"lots"}})");
        // Correct in itself. It fails only because its config field pulls in Tune, which gives an
        // error with an outer and an inner place.
        Write("assets/Uses.json", R"({"kind":"template","root":{"name":"U","components":[{"type":"Brain","config":"Tune"}]}})");
        Write("assets/Good.json", R"({"kind":"template","root":{"name":"G"}})");
        Write("outside/Secret.json", R"({"kind":"template","root":{"name":"S"}})");
        // Three links: a file outside the folder, a file inside it, and a whole folder outside.
        // Only the second may be loaded.
        std::filesystem::create_symlink(base / "outside/Secret.json", base / "assets/Secret.json");
        std::filesystem::create_symlink(base / "assets/Good.json", base / "assets/Alias.json");
        std::filesystem::create_symlink(base / "outside", base / "assets/Elsewhere");
        world = std::make_unique<World>(WorldOptions{base / "assets"});
        world->types().RegisterRecord<Tuning>("Tuning");
        world->types().RegisterEnum<Mode>("Mode", {{"Idle", Mode::Idle}, {"Chase", Mode::Chase}});
        RegisterComponent<Part>(world->types(), "Part");
        RegisterComponent<Brain>(world->types(), "Brain");
    }
    // remove_all deletes the links themselves and does not follow them.
    void TearDown() override { std::filesystem::remove_all(base); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends. It
    // creates no folders; they must exist first.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(base / rel) << text; }

    std::filesystem::path base;
    std::unique_ptr<World> world;
};

TEST_F(AssetFolderTest, ANestedErrorKeepsTheOuterPointerWhenTheRootIsAbsolute) {
    try {
        world->Instantiate("Uses");
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
        // File and pointer name the outer asset, the place where the author wrote the reference.
        EXPECT_EQ(e.file(), (base / "assets/Uses.json").string());
        EXPECT_EQ(e.pointer(), "/root/components/0/config");
        // The inner place goes into the reason as a prefix: "in", the path of Tune.json, "at
        // /value/health: ", then the cause.
        EXPECT_EQ(e.reason().rfind("in " + (base / "assets/Tune.json").string() + " at /value/health: ", 0), 0u)
            << e.reason();
    }
}

TEST_F(AssetFolderTest, AFileLinkedFromOutsideTheFolderIsNoAsset) {
    // Through a linked file, and through a linked folder (asked twice: the folder's real path
    // is remembered, not taken for inside).
    for (const char* linked : {"Secret", "Elsewhere/Secret", "Elsewhere/Secret"}) {
        EXPECT_FALSE(world->assets().Exists(linked)) << linked;
        EXPECT_EQ(world->assets().FileOf(linked, ".json"), "") << linked;
    }
    // Listing has to agree with Exists, so the outside file must not turn up here either.
    const std::vector<std::string> listed = world->assets().List();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Secret"), 0);
    try {
        world->Instantiate("Secret");
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("outside the assets folder"), std::string::npos) << e.what();
    }
    // A link that stays inside is an asset like any other.
    EXPECT_TRUE(world->assets().Exists("Alias"));
    // Alias links to Good.json in the same folder, so its real path is still inside the root.
    EXPECT_NE(world->Instantiate("Alias"), nullptr);
}

// Checks names as text alone, with no database and no file system. Folders and spaces are allowed;
// empty names, empty or dot segments, absolute paths, backslashes, drive or scheme prefixes and
// control characters are refused.
TEST(AssetNamesTest, OnlyPlainRelativeNamesAreSafe) {
    for (const char* ok : {"Zombie", "Levels/Level3", "Weapons/PickParticles/Bag", "Sounds/ui click"})
        EXPECT_TRUE(AssetDatabase::IsSafeName(ok)) << ok;
    for (const char* bad : {"", "..", "a/../b", "/abs", "\\\\server\\x", "C:\\x", "http://x", "a//b", "a/", "./a", "a\nb"})
        EXPECT_FALSE(AssetDatabase::IsSafeName(bad)) << bad;
}

}  // namespace
}  // namespace sw
