/*
 * Builds a walled test yard as JSON level text, bakes a navigation mesh for it and plays it in a
 * world made by GameApp. StressAssets copies the assets to a scratch folder; StressStage asks it
 * for the yard, loads the Sandbox scene with that level, then readies a weapon for the extra
 * projectiles. From there a caller advances the world with Step and restores the number in flight
 * with TopUp, or lets Settle do both in turn. The StressAssets has to stay alive while a stage
 * runs, because the stage's world uses the scratch copy as its assets folder.
 */
#include "stress_yard.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/app_options.h"
#include "app/game_app.h"
#include "characters/zombie_controller.h"
#include "core/game_datas.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/nav_surface_geometry.h"
#include "platform/navigation/recast_bake.h"
#include "platform/scene/object.h"
#include "play/player_state.h"
#include "weapons/shooting.h"
#include "weapons/twe_projectile_control.h"
#include "weapons/twe_weapon.h"

namespace sw {

namespace fs = std::filesystem;

namespace {

// The outer walls, the floor and the refill area follow from this value. The low walls, the
// character lines and the positions written inside the JSON are plain numbers that have to be
// moved by hand with it.
constexpr float kHalf = 30;  // [m] half the yard's side
constexpr double kFrame = 1.0 / 60.0;

std::string Vec(float x, float y, float z) {
    std::ostringstream s;
    s << "[" << x << ", " << y << ", " << z << "]";
    return s.str();
}

// A box wall with its mesh, an obstacle for the bake.
std::string Wall(const std::string& name, Vec3 at, Vec3 size) {
    // The collider and obstacle sit on the parent and the drawn box on a child, both of one size,
    // so what is seen matches what blocks. The name is pasted in unescaped, so it must hold no
    // quotes or backslashes.
    return R"({ "name": ")" + name + R"(", "position": )" + Vec(at.x, at.y, at.z) +
           R"(, "components": [ { "type": "BoxCollider", "size": )" + Vec(size.x, size.y, size.z) +
           R"( }, { "type": "NavSurface", "kind": "Obstacle" } ], "children": [ { "name": "Mesh", "components": [
             { "type": "MeshFilter", "shape": "Box", "size": )" +
           Vec(size.x, size.y, size.z) + R"( }, { "type": "MeshRenderer", "materials": ["Materials/Level/Concrete"] } ] } ] })";
}

// Placements on rings around centre (x, z), each ring of 40, 1.6 m apart from radius r0 out.
template <class F>
std::string Rings(int count, float cx, float cz, float r0, F entry) {
    // Each entry is written with a comma in front, so the caller must put some element before the
    // result; a count of 0 gives an empty string and leaves the list valid.
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The last ring may be short and is spread over the full circle: with count 50, ring 1
        // holds 10 placements 36 degrees apart, not 10 crowded into a quarter.
        const int ring = i / 40, perRing = std::min(40, count - ring * 40);
        const float a = 6.2831853f * static_cast<float>(i % 40) / static_cast<float>(perRing) + 0.3f * static_cast<float>(ring);
        // With 200 placements from r0 = 6 there are five rings, at 6, 7.6, 9.2, 10.8 and 12.4 m.
        // Round (0, -14) the outermost spans z from -26.4 to -1.6, clear of the outer south wall
        // and the one across.
        const float r = r0 + 1.6f * static_cast<float>(ring);
        out += ",\n" + entry(i, cx + r * std::cos(a), cz + r * std::sin(a));
    }
    return out;
}

// Placements along a line at z from x0 to x1.
template <class F>
std::string Line(int count, float x0, float x1, float z, F entry) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Both ends are used, so 20 entries from -26 to 26 stand 52 / 19, about 2.74 m, apart. A
        // single entry goes to the middle, which also avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        out += ",\n" + entry(i, x0 + (x1 - x0) * t, z);
    }
    return out;
}

// The yard: the player and the zombies south of a wall across at z = 8; the enemies and the
// sidekicks fight north of it, beyond their sight of the zombies, so no shot ends the hunt. The
// city district and sky every level stands in are around it.
std::string YardTemplate(const StressCounts& c) {
    std::string walls;
    // The walls are 1 m thick, so centres at 30.5 put their inner faces exactly on the floor's
    // edge at 30. The north and south ones are 62 m long to close the corners.
    const float h = kHalf + 0.5f;
    walls += Wall("WallN", {0, 1.5f, h}, {2 * kHalf + 2, 3, 1});
    walls += ",\n" + Wall("WallS", {0, 1.5f, -h}, {2 * kHalf + 2, 3, 1});
    walls += ",\n" + Wall("WallE", {h, 1.5f, 0}, {1, 3, 2 * kHalf});
    walls += ",\n" + Wall("WallW", {-h, 1.5f, 0}, {1, 3, 2 * kHalf});
    walls += ",\n" + Wall("Across", {0, 1.5f, 8}, {2 * kHalf, 3, 1});
    // Low walls: cover for the fight, corners for the crowd to path round.
    const float low[6][2] = {{-16, -4}, {16, -4}, {-16, -22}, {16, -22}, {-10, 22}, {10, 22}};
    for (int i = 0; i < 6; ++i)
        walls += ",\n" + Wall("Low" + std::to_string(i), {low[i][0], 0.6f, low[i][1]}, {5, 1.2f, 0.6f});

    // Odd numbers run and even ones walk, so the crowd is split evenly between the two behaviours.
    // The see range of 100 m is longer than the yard's diagonal of about 85 m.
    auto zombie = [](int i, float x, float z) {
        return R"({ "name": "Z)" + std::to_string(i) + R"(", "position": )" + Vec(x, 0, z) +
               R"(, "components": [ { "type": "StaticZombieSetup", "staticZombie": { "zombieBehaviour": ")" +
               (i % 2 ? "running" : "walking") +
               R"(", "zombieMechanismBehaviour": "Follow", "targetSeeRange": 100, "health": 1000000, "dontStartMusic": true } } ] })";
    };
    // A see range of 16 m spans the 10 m between the enemy line at z = 27 and the sidekick line at
    // z = 17, but not the 18.6 m from the sidekicks to the nearest of 200 zombies at z = -1.6.
    auto enemy = [](int i, float x, float z) {
        return R"({ "name": "E)" + std::to_string(i) + R"(", "position": )" + Vec(x, 0, z) +
               R"(, "rotation": [0, 180, 0], "components": [ { "type": "StaticEnemySetup", "staticEnemy": { "targetSeeRange": 16, "health": 1000000 } } ] })";
    };
    auto sideKick = [](int i, float x, float z) {
        return R"({ "name": "S)" + std::to_string(i) + R"(", "position": )" + Vec(x, 0, z) +
               R"(, "components": [ { "type": "StaticSideKickSetup", "staticSideKick": { "targetSeeRange": 16, "playerSeeRange": 4, "health": 1000000 } } ] })";
    };
    // The zombies ring the player at (0, -14) from 6 m out; the last rings stay south of the wall.
    std::string stageObjects = R"({ "name": "Anchor" })" + Rings(c.zombies, 0, -14, 6, zombie) +
                               Line(c.enemies, -26, 26, 27, enemy) + Line(c.sideKicks, -20, 20, 17, sideKick);

    // Stage and path strings such as Yard/StageObjects spell out object names further down in this
    // same text, so the two have to be renamed together. Stand must also stay at (0, -14), the
    // centre given to Rings.
    return R"({ "kind": "template", "comment": "The stress stage (generated by bench/stage).", "root": { "name": "Stress",
  "components": [ { "type": "LevelManager", "_levelType": "Break", "weather": "Beauty", "atmosphere": "Day",
    "levelStages": ["Yard"],
    "enemyWeapons": [ { "weapon": "Rifle1", "damage": 5, "capacity": 100000 } ],
    "sideKickWeapons": [ { "weapon": "Uzi1", "damage": 20, "capacity": 100000 } ] } ],
  "children": [
    { "name": "Ground", "children": [
      { "name": "Floor", "components": [
        { "type": "LevelGeometry", "boxes": [ { "center": [0, -0.25, 0], "size": )" +
           Vec(2 * kHalf, 0.5f, 2 * kHalf) + R"( } ] }, { "type": "NavSurface" } ],
        "children": [ { "name": "Top", "position": [0, -0.25, 0], "components": [
          { "type": "MeshFilter", "shape": "Box", "size": )" +
           Vec(2 * kHalf, 0.5f, 2 * kHalf) + R"( }, { "type": "MeshRenderer", "materials": ["Materials/Level/Grass"] } ] } ] } ] },
    { "name": "Walls", "children": [ )" +
           walls + R"( ] },
    { "name": "City", "template": "Props/City/District", "position": [0, 0, 0] },
    { "name": "Sky", "template": "Props/City/SkyClear" },
    { "name": "Yard", "components": [
      { "type": "StageSetup", "musicType": 0, "nextStageTrigger": "Yard/NextStage", "stageObjects": "Yard/StageObjects" },
      { "type": "CameraSetup", "camSetup": { "camDamp": 5, "camHeight": 16, "camDistance": 14, "camRotationX": 50,
        "changeNormalCamFOV": true, "normalCamFOV": 60 } } ],
      "children": [
        { "name": "Stand", "position": [0, 0, -14], "components": [ { "type": "PlayerSetup", "dontUsePlayerPosition": false } ] },
        { "name": "StageObjects", "children": [ )" +
           stageObjects + R"( ] },
        { "name": "NextStage", "position": [0, 0, -28], "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 2, 2] } ],
          "children": [ { "name": "FinishMarker" }, { "name": "NextMarker" } ] } ] } ] } }
)";
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// a caller goes on to load it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Projectiles are left out because they do not alter the template: stages that differ only in that
// count share one baked yard. The default counts give Levels/Stress_200_20_8.
std::string Name(const StressCounts& c) {
    return "Levels/Stress_" + std::to_string(c.zombies) + "_" + std::to_string(c.enemies) + "_" +
           std::to_string(c.sideKicks);
}

AppOptions Headless(const fs::path& root, const std::string& dataDir, bool offscreenGl) {
    AppOptions o;
    o.headless = true;
    o.assetsDir = root.string();
    o.dataDir = dataDir;
    if (offscreenGl) o.screenshot = (fs::path(dataDir) / "unused.png").string();  // asks for the GL renderer offscreen
    return o;
}

}  // namespace

StressAssets::StressAssets()
    : root_(fs::temp_directory_path() / ("stormwalk-stress-" + std::to_string(::getpid()))) {
    // The process id in the folder name keeps runs at the same time apart, and clearing the folder
    // first drops what an earlier process with the same id left. Within one process the name is
    // the same, so keep only one StressAssets alive at a time.
    const fs::path shipped = STORMWALK_ASSETS_DIR;
    fs::remove_all(root_);
    fs::create_directories(root_ / "Levels");
    // A copy, not links: a file whose real path lies outside the assets folder is no asset.
    fs::copy(shipped, root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

StressAssets::~StressAssets() {
    // With an error code, remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string StressAssets::Yard(const StressCounts& counts) {
    const std::string path = Name(counts);
    // The template file itself marks a yard as done. It is also left in place when the bake fails,
    // so a later call with the same counts returns the path without trying again.
    if (fs::exists(root_ / (path + ".json"))) return path;
    Write(root_ / (path + ".json"), YardTemplate(counts));
    const std::string dataDir = (root_ / "bake-data").string();
    std::unique_ptr<World> w = GameApp::BuildWorld(Headless(root_, dataDir, false));
    const NavSurfaceGeometry g = NavGeometryFromTemplate(*w, path);
    const NavBakeResult bake = BakeNavMesh(g.geometry);
    // The checks run left to right, so a nav file is written only when both the geometry and the
    // bake are good. A failure is reported on stderr and the path is still returned.
    if (!g.ok() || !bake.ok() || !WriteNavFile(LevelNavFile(root_, path), bake.data))
        std::fprintf(stderr, "stress_yard: %s did not bake\n", path.c_str());
    return path;
}

StressStage::StressStage(StressAssets& assets, const StressCounts& counts, bool offscreenGl) : counts_(counts) {
    const std::string yard = assets.Yard(counts);
    // The folder is named by the zombie count alone and emptied at the start, so two stages with
    // the same count must not be alive together.
    dataDir_ = (assets.root() / ("data-" + std::to_string(counts.zombies))).string();
    fs::remove_all(dataDir_);
    world_ = GameApp::BuildWorld(Headless(assets.root(), dataDir_, offscreenGl));
    GlobalVars* g = GlobalVars::FindOrCreate(*world_);
    // These are set before the scene is loaded, so it starts with them in place.
    g->gameData->levelInd = 1;
    g->gameData->armorProgress = 1;  // the bites are turned away: the hunt never ends
    world_->LoadSceneNow("Sandbox");
    gpm_ = world_->FindObjectOfType<GamePlayManager>();
    // Without a manager, ok() is false and weapon_ and aim_ stay null, so callers must check ok()
    // before TopUp or Settle.
    if (!gpm_) return;
    gpm_->sandboxLevel = yard;
    // A few frames run between naming the level and using the player, which is looked up only
    // afterwards.
    for (int i = 0; i < 3; ++i) world_->Step(kFrame);
    gpm_->_playerInput = true;
    // The player does not shoot: every shot at a zombie is a kill, and the hunt must go on.
    if (PlayerState* player = gpm_->_playerController.get())
        for (Shooting* s : player->object().GetComponentsInChildren<Shooting>(true)) s->SetEnabled(false);

    // This makes a copy of the loaded weapon, so the pool size and tags set below belong to the
    // stage's own object.
    weapon_ = std::make_shared<TweWeapon>(*world_->assets().Load<TweWeapon>("Config/Projectiles/SideKickBullets"));
    // The pool gets a quarter more than the target, 375 for 300, and has to be sized before
    // CreatePool runs.
    weapon_->poolSize = counts_.projectiles + counts_.projectiles / 4;
    weapon_->damageTags.clear();  // they fly, sweep and break on what they meet, zombies too, and kill no one
    weapon_->CreatePool(*world_);
    aim_ = world_->CreateObject("StressAim");
    Refill();
}

StressStage::~StressStage() {
    // The world goes first, so nothing in it can still be using the data folder when that is
    // deleted.
    world_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

int StressStage::Flying() const {
    int n = 0;
    // This looks through the whole world and not just weapon_'s pool; the alive test leaves out
    // projectiles that are not in flight.
    for (const TweProjectileControl* p : world_->FindObjectsOfType<TweProjectileControl>()) n += p->alive ? 1 : 0;
    return n;
}

int StressStage::Hunting() const {
    int n = 0;
    for (const ZombieController* z : world_->FindObjectsOfType<ZombieController>())
        n += z->_zombieState == ZombieState::Following ? 1 : 0;
    return n;
}

void StressStage::Refill() {
    Random& r = world_->random();
    // Flying() is read once, at the start, so the loop fires just the shortfall: 260 in flight
    // against a target of 300 gives 40 shots, and a yard at or over the target gives none.
    for (int i = Flying(); i < counts_.projectiles; ++i) {
        // Points keep 2 m clear of the outer walls, from -28 to 28 on both axes. The braces fix
        // the order of the draws as x then z, which a plain function call would not.
        aim_->transform().SetPosition(Vec3{r.Range(-kHalf + 2, kHalf - 2), 1.2f, r.Range(-kHalf + 2, kHalf - 2)});
        aim_->transform().SetEulerAngles(Vec3{0, r.Range(0.0f, 360.0f), 0});
        weapon_->FireWeapon(&aim_->transform(), false, Vec3{0, 0, 0}, nullptr);
    }
}

void StressStage::Step() { world_->Step(kFrame); }

void StressStage::TopUp() { Refill(); }

// The top-up follows the step, so the last frame also ends with the projectiles refilled.
void StressStage::Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
        TopUp();
    }
}

}  // namespace sw
