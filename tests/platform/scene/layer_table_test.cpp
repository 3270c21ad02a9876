// The layer table: the shipped one keeps every layer in its slot (templates and levels store
// slots, so a moved name would move objects between layers); templates name layers through
// the world's table, and a world without one knows no layer name; broken tables fail to load
// with the file and the JSON pointer of what is wrong.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/assets/asset_error.h"
#include "platform/scene/layer_table.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/shipped_layers.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Compares the shipped table's slots with a fixed list, then loads small JSON assets from a
// scratch folder through a World rooted there. The fixture empties and creates that folder before
// each of its tests and removes it afterwards, so a test has to Write a file before it loads it.
// Loads that must fail are checked by catching AssetError and reading its pointer and reason, and
// ADD_FAILURE reports a load that went through.
TEST(ShippedLayerTable, EveryLayerKeepsItsSlotAndOnlyRagdollPairsAreIgnored) {
    const LayerTable table = testing::ShippedLayers();
    const char* slots[] = {"Default", "TransparentFX", "IgnoreRaycast", "Water",     "UI",
                           "Breakable", "Colorable",   "Collider",      "FPSTarget", "Armour",
                           "PickedWeapon", "Marble",   "AmmoPoint", "Ragdoll"};
    // Runs over all kLayerCount slots and not just the listed ones, so a name added after Ragdoll
    // in slot 13 fails until it is listed here as well.
    for (int i = 0; i < LayerTable::kLayerCount; ++i) {
        const std::string want = i < int(std::size(slots)) ? slots[i] : "";
        EXPECT_EQ(table.LayerToName(i), want) << "slot " << i;
        // Unnamed slots share the empty name, so only a named slot can be looked up back to its
        // number.
        if (!want.empty()) {
            EXPECT_EQ(table.NameToLayer(want), i) << want;
        }
    }
    for (const LayerPair& pair : table.ignoredPairs) {
        EXPECT_EQ(pair.a, "Ragdoll");
        EXPECT_NE(pair.b, "Default");  // ragdolls lie on the ground
    }
}

// A scratch assets folder, removed after the test.
class LayerTableAssets : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "Config");
    }
    void TearDown() override { fs::remove_all(root); }
    // The path carries no extension, as in Instantiate and Load. The stream is a temporary, so the
    // file is closed when the statement ends and can be loaded on the next line.
    void Write(const std::string& path, const std::string& json) { std::ofstream(root / (path + ".json")) << json; }

    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path root = fs::path(::testing::TempDir()) / ("layer_table_" + std::to_string(::getpid()));
};

TEST_F(LayerTableAssets, TemplatesNameLayersThroughTheWorldsTable) {
    Write("Pond", R"({ "kind": "template", "root": { "name": "Pond", "layer": "Water",
        "children": [ { "name": "Stone", "layer": 7 }, { "name": "Reed" } ] } })");
    Write("Lava", R"({ "kind": "template", "root": { "name": "Lava", "layer": "Lava" } })");
    World world(WorldOptions{root});
    // Water sits in slot 2 here and in slot 3 of the shipped table, so the check below shows that
    // the name went through this world's own table.
    world.SetLayers(LayerTable{.names = {"Default", "", "Water"}});

    Object* pond = world.Instantiate("Pond");
    EXPECT_EQ(pond->layer(), 2);
    // A number is taken as the slot itself, even though this table has no name for slot 7.
    EXPECT_EQ(pond->transform().Find("Stone")->object().layer(), 7);
    // Reed gives no layer and lands in slot 0; it does not take Water from its parent.
    EXPECT_EQ(pond->transform().Find("Reed")->object().layer(), 0);
    EXPECT_EQ(world.layers().NameToLayer(""), -1);
    EXPECT_EQ(world.layers().LayerToName(1), "");
    // Water gives bit 2 and Default bit 0, so 0b100 | 0b001 is 0b101. The unknown Lava adds no bit
    // and raises no error, unlike in a template.
    EXPECT_EQ(world.layers().MaskOf({"Water", "Default", "Lava"}), 0b101u);
    try {
        world.Instantiate("Lava");
        ADD_FAILURE() << "a layer the table does not name loaded";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.pointer(), "/root/layer");
        EXPECT_EQ(e.reason(), "unknown layer \"Lava\"");
    }

    World bare(WorldOptions{root});  // the engine names no layer of its own
    EXPECT_EQ(bare.layers().NameToLayer("Default"), -1);
    EXPECT_THROW(bare.Instantiate("Pond"), AssetError);
}

TEST_F(LayerTableAssets, BrokenTablesFailWithThePointerOfTheFault) {
    std::string tooMany;
    // Builds "L0" to "L32", which is 33 names, so index 32 is the first one too many.
    for (int i = 0; i < 33; ++i) tooMany += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    struct Case {
        const char* what;
        std::string value;
        const char* pointer;
        const char* reason;
    };
    // A repeated name is reported where it appears again: Water stands at index 1 first, so the
    // pointer ends in 3. A pair that leaves out a member fails as if it named the empty layer.
    const Case cases[] = {
        {"a name given twice", R"("names": ["Default", "Water", "", "Water"])", "/value/names/3",
         "layer \"Water\" is named twice"},
        {"33 layers", "\"names\": [" + tooMany + "]", "/value/names/32", "at most 32 layers"},
        {"a pair naming an unknown layer", R"("names": ["Default"], "ignoredPairs": [{ "a": "Default", "b": "Lava" }])",
         "/value/ignoredPairs/0/b", "unknown layer \"Lava\""},
        {"a pair naming no layer", R"("names": ["Default"], "ignoredPairs": [{ "b": "Default" }])",
         "/value/ignoredPairs/0/a", "unknown layer \"\""},
        {"names not a list", R"("names": "Default")", "/value/names", "expected"},
        {"a member of no field", R"("names": [], "collide": [])", "/value/collide", "no field"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string path = "Config/Broken" + std::to_string(i);
        Write(path, R"({ "kind": "record", "type": "LayerTable", "value": { )" + c.value + " } }");
        World world(WorldOptions{root});
        try {
            world.assets().Load<LayerTable>(path);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const AssetError& e) {
            EXPECT_NE(e.file().find("Broken" + std::to_string(i) + ".json"), std::string::npos) << c.what;
            EXPECT_EQ(e.pointer(), c.pointer) << c.what << ": " << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }

    // Unnamed slots between named ones are allowed.
    Write("Config/Gaps", R"({ "kind": "record", "type": "LayerTable", "value": {
        "names": ["Default", "", "", "Water"], "ignoredPairs": [{ "a": "Water", "b": "Default" }] } })");
    World world(WorldOptions{root});
    const auto gaps = world.assets().Load<LayerTable>("Config/Gaps");
    // The two empty names do not count as a name given twice, and they still take up slots 1 and
    // 2.
    EXPECT_EQ(gaps->NameToLayer("Water"), 3);
    EXPECT_EQ(gaps->ignoredPairs.size(), 1u);
}

}  // namespace
}  // namespace sw
