#pragma once
// The JSON form of animation clips (asset kind "AnimationClip"). Format (docs/assets.md):
//   { "kind": "AnimationClip", "name": "Walk", "length": 1.0, "loop": true,
//     "tracks": [ { "path": "hips/spine", "property": "rotation", "interpolation": "smooth",
//                   "keys": [ { "t": 0, "v": [0, 5, 0] }, { "t": 0.5, "v": [0, -5, 0], "i": "step" } ] },
//                 { "path": "Panel", "property": "float", "component": "CanvasGroup",
//                   "field": "alpha", "keys": [ { "t": 0, "v": 0 }, { "t": 1, "v": 1 } ] } ],
//     "rootMotion": { "velocity": [0, 0, 1.4], "turnRate": 0 },     (or "position"/"yaw" key lists)
//     "hooks": [ { "t": 0.25, "op": "FootStep" }, { "t": 0.5, "op": "PlaySFX", "int": 3 } ] }
// Properties: position, scale ([x, y, z]), rotation (Euler [deg]), active (0/1), float, color
// ([r, g, b] or [r, g, b, a]). Unknown members are ignored.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_types.h"
#include "platform/reflect/value.h"

namespace sw {

struct ClipLoadResult {
    std::shared_ptr<AnimationClip> clip;        // finalised; null on error
    std::optional<AnimationAssetError> error;
};

// Parses a clip from JSON text; defaultName names a clip without "name" (e.g. its file name).
ClipLoadResult ParseClipJson(std::string_view text, std::string_view defaultName = {});
// Reads a clip from a parsed document (what the asset database hands its loaders).
ClipLoadResult ReadClipValue(const Value& document, std::string_view defaultName = {});
// Writes a clip as JSON text (rotation keys as Euler angles in [0, 360)).
std::string ClipToJson(const AnimationClip& clip);

}  // namespace sw
