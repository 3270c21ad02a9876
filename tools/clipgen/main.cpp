// clipgen: writes procedural humanoid clips as clip assets (JSON), so that controllers can be
// authored over them without hand-typed keyframes.
//   clipgen --out assets/Anim/Humanoid                 the standard set (Idle, Walk, Run, ...)
//   clipgen --recipe zombie_clips.json --out assets/Anim/Zombie
// A recipe lists the clips to build, each with a builder, a name, the builder's parameters and hooks:
//   { "height": 1.8, "clips": [
//       { "builder": "walk", "name": "ZWalk", "cycle": 1.3, "speed": 0.9, "footstepHook": "FootStep",
//         "hooks": [ { "t": 0, "op": "EatPlayer" } ] },
//       { "builder": "shoot", "name": "PistolShot", "fireHooks": ["ShootEffect", "CapacityDowner"],
//         "hooks": [ { "t": 0.3, "op": "AnimShootLockFalse" } ] },
//       { "builder": "death", "name": "DeathBack", "style": "backward" } ] }
// Builders: walk, run, idle, crouch, aim, shoot, reload, throw, hit, death, dance, climb.
// Parameters (where they apply): cycle, length, speed, direction [x, y], legSwing, kneeBend,
// armSwing, bob, lean, crouch, footstepHook, breath, rightArmOnly, fireTime, recoil, loop,
// fireHooks, releaseTime, overhand, releaseHooks, from (front/back/left/right), strength,
// style (backward/forward/left/right/collapse), slide, energy, height, forward.


#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "clipgen/procedural_clips.h"
#include "platform/animation/clip_json.h"
#include "platform/cli/command_line.h"
#include "platform/animation/rig_description.h"
#include "platform/reflect/json.h"

namespace {

using namespace sw;
namespace fs = std::filesystem;

// Raised for a recipe that has the wrong shape. main catches it, prints the message after the
// recipe's name and returns 2.
struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Typed access to one JSON object of the recipe. An absent key yields the caller's fallback, while
// a key of the wrong type throws Fail instead of being ignored. Keys that no reader asks for go
// unnoticed, so a misspelt parameter silently leaves the default in place.
class Params {
public:
    // The path is a prefix for error messages: with "/clips/2" and the key "cycle" the text
    // becomes "/clips/2/cycle: expected a number".
    Params(const Value& v, std::string at) : v_(v), at_(std::move(at)) {}
    float Float(const char* key, float fallback) const {
        const Value* m = v_.Find(key);
        if (!m) return fallback;
        if (!m->isNumber()) throw Fail(at_ + "/" + key + ": expected a number");
        return static_cast<float>(m->asDouble());
    }
    bool Bool(const char* key, bool fallback) const {
        const Value* m = v_.Find(key);
        if (!m) return fallback;
        if (!m->isBool()) throw Fail(at_ + "/" + key + ": expected true or false");
        return m->asBool();
    }
    std::string String(const char* key, const std::string& fallback) const {
        const Value* m = v_.Find(key);
        if (!m) return fallback;
        if (!m->isString()) throw Fail(at_ + "/" + key + ": expected a string");
        return m->asString();
    }
    Vec2 Vector2(const char* key, Vec2 fallback) const {
        const Value* m = v_.Find(key);
        if (!m) return fallback;
        // The size test comes before the element tests because || stops at the first true operand,
        // so [0] and [1] are not touched on a shorter array. The vector's length is not checked
        // here; the gait builder normalises it later.
        if (!m->isArray() || m->array().size() != 2 || !m->array()[0].isNumber() || !m->array()[1].isNumber())
            throw Fail(at_ + "/" + key + ": expected [x, y]");
        return Vec2{static_cast<float>(m->array()[0].asDouble()), static_cast<float>(m->array()[1].asDouble())};
    }
    // Reads a plain list of operation names, which the builder later places at one moment of the
    // clip. An absent key gives an empty list, and a single element that is not a string rejects
    // the whole list.
    std::vector<std::string> Names(const char* key) const {
        std::vector<std::string> out;
        const Value* m = v_.Find(key);
        if (!m) return out;
        if (!m->isArray()) throw Fail(at_ + "/" + key + ": expected an array of operation names");
        for (const auto& e : m->array()) {
            if (!e.isString()) throw Fail(at_ + "/" + key + ": expected an array of operation names");
            out.push_back(e.asString());
        }
        return out;
    }
    // Reads the "hooks" array, whose entries carry their own time, unlike the plain lists read by
    // Names.
    std::vector<EventHook> Hooks() const {
        std::vector<EventHook> out;
        const Value* m = v_.Find("hooks");
        if (!m) return out;
        if (!m->isArray()) throw Fail(at_ + "/hooks: expected an array");
        for (size_t i = 0; i < m->array().size(); ++i) {
            // Wrapping the entry in its own Params extends the path, so an error reads for example
            // "/clips/1/hooks/0/op: missing".
            Params h(m->array()[i], at_ + "/hooks/" + std::to_string(i));
            EventHook e;
            // An entry without a time fires at the start of the clip.
            e.time = h.Float("t", 0);
            e.operation = h.String("op", "");
            if (e.operation.empty()) throw Fail(h.at_ + "/op: missing");
            // The first key found of int, float and string decides the argument's type; with none
            // of them the argument keeps its default. An entry with both "int" and "string"
            // therefore passes the int.
            if (const Value* a = m->array()[i].Find("int")) e.argument = static_cast<int>(a->asInt());
            else if (const Value* f = m->array()[i].Find("float")) e.argument = static_cast<float>(f->asDouble());
            else if (const Value* s = m->array()[i].Find("string")) e.argument = s->asString();
            out.push_back(e);
        }
        return out;
    }
    const std::string& at() const { return at_; }

private:
    // A reference and not a copy, so the parsed document must outlive this object. In main, desc
    // stays alive for the whole loop over the clips.
    const Value& v_;
    std::string at_;
};

// Overlays the recipe on the defaults passed in g: each field serves as its own fallback, so a run
// that sets just "speed" keeps the run's cycle of 0.7. The name is left for the caller to set.
clipgen::GaitParams Gait(const Params& p, clipgen::GaitParams g) {
    g.cycle = p.Float("cycle", g.cycle);
    g.speed = p.Float("speed", g.speed);
    g.direction = p.Vector2("direction", g.direction);
    g.legSwing = p.Float("legSwing", g.legSwing);
    g.kneeBend = p.Float("kneeBend", g.kneeBend);
    g.armSwing = p.Float("armSwing", g.armSwing);
    g.elbowBend = p.Float("elbowBend", g.elbowBend);
    g.bob = p.Float("bob", g.bob);
    g.lean = p.Float("lean", g.lean);
    g.crouch = p.Float("crouch", g.crouch);
    g.footstepHook = p.String("footstepHook", g.footstepHook);
    g.hooks = p.Hooks();
    return g;
}

// Chooses the builder by name, starts from that builder's default parameters, replaces those that
// the recipe names and calls the clip function. A new builder needs a branch here that also copies
// the name and the hooks, since nothing after the call adds them.
std::shared_ptr<AnimationClip> Build(const RigDescription& rig, const std::string& builder, const std::string& name,
                                     const Params& p) {
    // Walk and run go through the same gait code, so what separates them is the set of defaults
    // chosen here.
    if (builder == "walk" || builder == "run") {
        clipgen::GaitParams g = Gait(p, builder == "run" ? clipgen::RunDefaults() : clipgen::GaitParams{});
        g.name = name;
        return builder == "run" ? clipgen::Run(rig, g) : clipgen::Walk(rig, g);
    }
    // The three holds share one parameter struct. Crouch and Aim adjust it themselves, which is
    // why just the idle builder goes on to read the "aim" key.
    if (builder == "idle" || builder == "crouch" || builder == "aim") {
        clipgen::PoseParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        q.breath = p.Float("breath", q.breath);
        q.sway = p.Float("sway", q.sway);
        q.crouch = p.Float("crouch", q.crouch);
        q.rightArmOnly = p.Bool("rightArmOnly", q.rightArmOnly);
        q.hooks = p.Hooks();
        if (builder == "crouch") return clipgen::Crouch(rig, q);
        if (builder == "aim") return clipgen::Aim(rig, q);
        q.aim = p.Bool("aim", false);
        return clipgen::Idle(rig, q);
    }
    if (builder == "shoot") {
        clipgen::ShootParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        q.fireTime = p.Float("fireTime", q.fireTime);
        q.recoil = p.Float("recoil", q.recoil);
        q.rightArmOnly = p.Bool("rightArmOnly", q.rightArmOnly);
        q.loop = p.Bool("loop", q.loop);
        // Shoot puts these at the fire time, after clamping it to the clip; the hooks on the next
        // line keep their own times.
        q.fireHooks = p.Names("fireHooks");
        q.hooks = p.Hooks();
        return clipgen::Shoot(rig, q);
    }
    if (builder == "reload") {
        clipgen::ReloadParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        q.hooks = p.Hooks();
        return clipgen::Reload(rig, q);
    }
    if (builder == "throw") {
        clipgen::ThrowParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        // In seconds, like the length. Throw turns it into a fraction of the clip and keeps that
        // between 0.1 and 0.9.
        q.releaseTime = p.Float("releaseTime", q.releaseTime);
        q.overhand = p.Bool("overhand", q.overhand);
        q.releaseHooks = p.Names("releaseHooks");
        q.hooks = p.Hooks();
        return clipgen::Throw(rig, q);
    }
    if (builder == "hit") {
        clipgen::HitParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        q.strength = p.Float("strength", q.strength);
        // An absent key means front, but an unknown word throws, so a typing error cannot pass as
        // a hit from the front.
        std::string from = p.String("from", "front");
        if (from == "front") q.from = clipgen::HitDirection::Front;
        else if (from == "back") q.from = clipgen::HitDirection::Back;
        else if (from == "left") q.from = clipgen::HitDirection::Left;
        else if (from == "right") q.from = clipgen::HitDirection::Right;
        else throw Fail(p.at() + "/from: front, back, left or right");
        q.hooks = p.Hooks();
        return clipgen::Hit(rig, q);
    }
    if (builder == "death") {
        clipgen::DeathParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        q.slide = p.Float("slide", q.slide);
        // The five accepted words map to the enum one by one; as with the hit direction, any other
        // word is an error and not a fallback.
        std::string style = p.String("style", "backward");
        if (style == "backward") q.style = clipgen::DeathStyle::Backward;
        else if (style == "forward") q.style = clipgen::DeathStyle::Forward;
        else if (style == "left") q.style = clipgen::DeathStyle::Left;
        else if (style == "right") q.style = clipgen::DeathStyle::Right;
        else if (style == "collapse") q.style = clipgen::DeathStyle::Collapse;
        else throw Fail(p.at() + "/style: backward, forward, left, right or collapse");
        q.hooks = p.Hooks();
        return clipgen::Death(rig, q);
    }
    if (builder == "dance") {
        clipgen::DanceParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        q.energy = p.Float("energy", q.energy);
        q.hooks = p.Hooks();
        return clipgen::Dance(rig, q);
    }
    if (builder == "climb") {
        clipgen::ClimbParams q;
        q.name = name;
        q.length = p.Float("length", q.length);
        // The sign selects the motion: zero or more climbs up, a negative value drops down, as
        // DropDown in the standard set does with -1.
        q.height = p.Float("height", q.height);
        q.forward = p.Float("forward", q.forward);
        q.hooks = p.Hooks();
        return clipgen::Climb(rig, q);
    }
    // Also reached when the clip has no "builder" key, because main then passes an empty string.
    throw Fail(p.at() + "/builder: unknown builder \"" + builder + "\"");
}

// The standard set written without a recipe.
const char* kStandard = R"({ "clips": [
  { "builder": "idle", "name": "Idle" },
  { "builder": "walk", "name": "Walk" }, { "builder": "walk", "name": "WalkBack", "direction": [0, -1] },
  { "builder": "walk", "name": "WalkLeft", "direction": [-1, 0] }, { "builder": "walk", "name": "WalkRight", "direction": [1, 0] },
  { "builder": "run", "name": "Run" }, { "builder": "run", "name": "RunBack", "direction": [0, -1] },
  { "builder": "run", "name": "RunLeft", "direction": [-1, 0] }, { "builder": "run", "name": "RunRight", "direction": [1, 0] },
  { "builder": "crouch", "name": "CrouchIdle" }, { "builder": "walk", "name": "CrouchWalk", "crouch": 1, "speed": 0.8 },
  { "builder": "aim", "name": "Aim" }, { "builder": "aim", "name": "AimOneHand", "rightArmOnly": true },
  { "builder": "shoot", "name": "Shoot" }, { "builder": "shoot", "name": "ShootAuto", "length": 0.1, "fireTime": 0.02, "loop": true },
  { "builder": "reload", "name": "Reload" },
  { "builder": "throw", "name": "ThrowFar" }, { "builder": "throw", "name": "ThrowClose", "overhand": false },
  { "builder": "hit", "name": "HitFront" }, { "builder": "hit", "name": "HitBack", "from": "back" },
  { "builder": "hit", "name": "HitLeft", "from": "left" }, { "builder": "hit", "name": "HitRight", "from": "right" },
  { "builder": "death", "name": "DeathBackward" }, { "builder": "death", "name": "DeathForward", "style": "forward" },
  { "builder": "death", "name": "DeathLeft", "style": "left" }, { "builder": "death", "name": "DeathRight", "style": "right" },
  { "builder": "death", "name": "DeathCollapse", "style": "collapse" },
  { "builder": "dance", "name": "Dance" },
  { "builder": "climb", "name": "ClimbUp" }, { "builder": "climb", "name": "DropDown", "height": -1 }
] })";

}  // namespace

// Runs as one pass: options, recipe text, JSON, then build and write clip by clip. Because a clip
// is written before the next one is built, an error in the third clip leaves the first two files
// on disk. Returns 2 for an unreadable or malformed recipe and 0 on success.
int main(int argc, char** argv) {
    sw::CommandLine cli("clipgen", "Writes procedural humanoid clips as clip assets");
    std::string out, recipeFile;
    // Zero stands for "not given"; a negative height is treated the same way below.
    float height = 0;
    bool list = false;
    cli.Option("--out", out, "folder to write <name>.json files into", true)
        .Option("--recipe", recipeFile, "JSON list of clips to build (default: the standard set)")
        .Option("--height", height, "rig height [m] (default: the recipe's, else 1.8)")
        .Flag("--list", list, "print the names written");
    // A result of zero or more is an exit code and ends the program here; a negative one means
    // carry on.
    if (int code = cli.Parse(argc, argv); code >= 0) return code;

    // The built-in set is a recipe in the same JSON form, so both sources take the same path from
    // here on.
    std::string text = kStandard;
    if (!recipeFile.empty()) {
        std::ifstream in(recipeFile);
        if (!in) {
            std::fprintf(stderr, "clipgen: cannot read %s\n", recipeFile.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    json::ParseResult desc = json::Parse(text);
    // The top level must be an object with a "clips" key; a bare array of clips is refused.
    if (!desc.value || !desc.value->isObject()) {
        std::fprintf(stderr, "clipgen: %s: not a JSON object %s\n", recipeFile.c_str(), desc.error.c_str());
        return 2;
    }
    try {
        Params top(*desc.value, "");
        // A positive --height wins over the recipe's "height", which wins over 1.8. With --height
        // 2 and a recipe saying 1.6, the rig is 2 m tall. This one rig serves all the clips of the
        // run.
        RigDescription rig = RigDescription::Humanoid(height > 0 ? height : top.Float("height", 1.8f));
        const Value* clips = desc.value->Find("clips");
        if (!clips || !clips->isArray()) throw Fail("/clips: expected an array");
        fs::create_directories(out);
        for (size_t i = 0; i < clips->array().size(); ++i) {
            Params p(clips->array()[i], "/clips/" + std::to_string(i));
            // The name becomes both the clip's name and the file's, so of two clips with the same
            // name the later one overwrites the earlier.
            std::string name = p.String("name", "");
            if (name.empty()) throw Fail(p.at() + "/name: missing");
            auto clip = Build(rig, p.String("builder", ""), name, p);
            fs::path file = fs::path(out) / (name + ".json");
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before its name is printed.
            std::ofstream(file) << ClipToJson(*clip) << "\n";
            if (list) std::printf("%s\n", file.string().c_str());
        }
    } catch (const Fail& e) {
        std::fprintf(stderr, "clipgen: %s: %s\n", recipeFile.empty() ? "standard set" : recipeFile.c_str(), e.what());
        return 2;
    }
    return 0;
}
