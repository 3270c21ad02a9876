// Preloading: a queued resource loads with every resource it names, of the kinds asked for, each
// built once and kept through ReleaseUnused, so later loads share them; other kinds are left to
// load (and be released) as before; a broken file does not stop the queue.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/asset_database.h"
#include "platform/reflect/type_registry.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// An asset that names another one (loading it as it loads) and counts its builds.
struct Link {
    std::shared_ptr<Link> next;
};

class Preload : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("stormwalk-preload-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("Guard", R"({ "kind": "Link", "next": "Anim/Walk", "clips": ["Anim/Walk", "Anim/Run", "Body/Hips/Spine"],
                            "config": "Config/Tuning", "broken": "Broken" })");
        Write("Anim/Walk", R"({ "kind": "Link" })");
        Write("Anim/Run", R"({ "kind": "Link", "next": "Anim/Walk" })");
        Write("Config/Tuning", R"({ "kind": "Tally" })");
        std::ofstream(root / "Broken.json") << "{ not json";
        db = std::make_unique<AssetDatabase>(types, root);
        db->RegisterKind("Link", typeid(Link), [this](const AssetSource& src, AssetDatabase& d) -> std::shared_ptr<void> {
            ++builds[src.path];
            auto l = std::make_shared<Link>();
            if (const Value* n = src.document->Find("next")) l->next = d.Load<Link>(n->asString());
            return l;
        });
        db->RegisterKind("Tally", typeid(int), [this](const AssetSource& src, AssetDatabase&) -> std::shared_ptr<void> {
            ++builds[src.path];
            return std::make_shared<int>(0);
        });
    }
    void TearDown() override {
        db.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / (path + ".json")) << text;
    }
    int Drain() {
        int steps = 0;
        while (db->PreloadNext()) ++steps;
        return steps;
    }
    fs::path root;
    TypeRegistry types;
    std::unique_ptr<AssetDatabase> db;
    std::map<std::string, int> builds;
};

TEST_F(Preload, NamedResourcesOfTheKindsLoadOnceAndStayForTheProcess) {
    db->QueuePreload("Guard", {"Link"});
    EXPECT_EQ(db->preloadPending(), 1u);
    EXPECT_GT(Drain(), 1);
    EXPECT_EQ(db->preloadPending(), 0u);
    EXPECT_EQ(builds["Guard"], 1);
    EXPECT_EQ(builds["Anim/Walk"], 1) << "named twice, loaded by Guard already: built once";
    EXPECT_EQ(builds["Anim/Run"], 1);
    EXPECT_EQ(builds["Config/Tuning"], 0) << "a kind not asked for is not loaded";

    // Nothing holds them, yet a level start's release keeps them; the game's loads share them.
    db->ReleaseUnused();
    const std::shared_ptr<Link> run = db->Load<Link>("Anim/Run");
    EXPECT_EQ(run->next, db->Load<Link>("Anim/Walk"));
    EXPECT_EQ(builds["Anim/Run"], 1);
    EXPECT_EQ(builds["Anim/Walk"], 1);
    EXPECT_EQ(builds["Guard"], 1);

    // What was not preloaded goes as before.
    db->Load<int>("Config/Tuning");
    db->ReleaseUnused();
    db->Load<int>("Config/Tuning");
    EXPECT_EQ(builds["Config/Tuning"], 2);
}

TEST_F(Preload, ABrokenOrMissingResourceIsLeftForTheLoadThatNeedsIt) {
    db->QueuePreload("Missing", {"Link"});
    db->QueuePreload("Broken", {"Link"});
    db->QueuePreload("Guard", {"Link"});
    db->QueuePreload("Guard", {"Link"});  // queued once
    EXPECT_EQ(db->preloadPending(), 3u);
    Drain();
    EXPECT_EQ(builds["Guard"], 1);
    EXPECT_THROW(db->Load<Link>("Broken"), AssetError) << "the error is the load's, as ever";
}

}  // namespace
}  // namespace sw
