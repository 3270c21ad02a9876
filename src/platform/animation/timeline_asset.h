#pragma once
// A timeline asset (kind "Timeline"): a duration and signals at times, each calling an
// operation by name, with an argument, on the components of an object found by path.
// Used by cut scenes and splash sequences; played by the TimelinePlayer component.
// JSON (docs/assets.md):
//   { "kind": "Timeline", "duration": 8, "loop": false,
//     "signals": [ { "t": 0.5, "object": "Spawner", "op": "SpawnZombie", "int": 3 },
//                  { "t": 2.0, "op": "ExecuteNextEvent" },
//                  { "t": 3.0, "object": "Spawner", "op": "SetupZS", "objectArg": "GamePlayManager" } ] }
// "object" is a path from the player's object ("" or absent: the player's own object); when
// it is not found there, its first name is looked up in the scene and the rest below it.
// Arguments: at most one of "int", "float", "string", "bool", "objectArg" (an object path).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/animation/animation_types.h"
#include "platform/reflect/value.h"

namespace sw {

// A signal's argument: none, int, float, string or bool (object arguments are paths, apart).
using SignalArgument = std::variant<std::monostate, int, float, std::string, bool>;

struct TimelineSignal {
    float time = 0;            // [s, 0..duration]
    std::string object;        // object path, "" = the player's object
    std::string operation;     // operation name
    SignalArgument argument;
    std::string objectArgument;  // when not empty, the argument is the object at this path
};

class TimelineAsset {
public:
    TimelineAsset() = default;
    // Makes a timeline of duration [s, > 0].
    TimelineAsset(std::string name, float duration, bool loop = false);

    // Adds a signal; call Finalize after the last.
    void AddSignal(TimelineSignal signal);
    // Sorts the signals by time (stable).
    void Finalize();

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    const std::vector<TimelineSignal>& signals() const { return signals_; }

private:
    std::string name_;
    float duration_ = 1;
    bool loop_ = false;
    std::vector<TimelineSignal> signals_;
};

struct TimelineLoadResult {
    std::shared_ptr<TimelineAsset> timeline;
    std::optional<AnimationAssetError> error;
};

// Parses a timeline from JSON text, or reads it from a parsed document.
TimelineLoadResult ParseTimelineJson(std::string_view text, std::string_view defaultName = {});
TimelineLoadResult ReadTimelineValue(const Value& document, std::string_view defaultName = {});

}  // namespace sw
