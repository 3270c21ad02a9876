#pragma once
// The JSON form of controller assets (asset kind "AnimationController"). Format (docs/assets.md):
//   { "kind": "AnimationController", "name": "Zombie",
//     "parameters": [ { "name": "Speed", "type": "float", "default": 1 },
//                     { "name": "Active", "type": "trigger" } ],
//     "clips": [ { clip objects as in clip_json.h, inline } ],
//     "layers": [ { "name": "Base", "weight": 1, "blending": "override", "mask": ["hips/spine"],
//                   "entry": "Idle",
//       "states": [
//         { "name": "Idle", "clip": "ZIdle", "speed": 1, "speedParameter": "Speed", "loop": true,
//           "callbacks": [ { "type": "ZombieIdleState", "fields": { "animName": "ZIdle" } } ],
//           "transitions": [ { "to": "Walk", "conditions": [ { "parameter": "Active", "mode": "if" } ],
//                              "exitTime": 0.9, "duration": 0.25, "offset": 0, "consumesTriggers": true } ] },
//         { "name": "Move", "blend2d": { "x": "X", "y": "Y",
//             "children": [ { "clip": "WalkF", "position": [0, 1] } ] } },
//         { "name": "Hit", "blend1d": { "parameter": "HitInd",
//             "children": [ { "clip": "HitA", "threshold": 0 } ] } } ],
//       "anyState": [ { "to": "Hit", "conditions": [ { "parameter": "Hit", "mode": "if" } ],
//                       "canTransitionToSelf": false } ] } ] }
// A state's "clip" names an inline clip, or else a clip asset path that the resolver loads; the
// slot is then named by the loaded clip's name. Condition modes: if, ifNot, greater, less,
// equals, notEqual (with "threshold"). "exitTime" present means the transition has one.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_types.h"
#include "platform/reflect/value.h"

namespace sw {

// Loads a clip asset by resource path; returns null (and may fill the error) when it cannot.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view path, AnimationAssetError& error)>;

struct ControllerLoadResult {
    std::shared_ptr<AnimationController> controller;  // built; null on error
    std::optional<AnimationAssetError> error;
};

// Parses and builds a controller; resolve may be empty when every clip is inline.
ControllerLoadResult ParseControllerJson(std::string_view text, const ClipResolver& resolve = {});
// Reads and builds a controller from a parsed document (what the asset database hands its loaders).
ControllerLoadResult ReadControllerValue(const Value& document, const ClipResolver& resolve = {});

}  // namespace sw
