#pragma once
// The named parameters each shader kind reads, and where each lands in the per-instance data of a
// batch. Floats, colours and vectors are per-instance values (one draw serves many objects with
// their own fill amounts and colours); textures and "_ZTest" are part of the batch key.
//
// Parameters every kind reads: "_Color" (colour), "_MainTex" (texture), "_ZTest" (depth test,
// numbered as DepthTest). Per kind (default in brackets):
//  Lit        "_baseTexture" or "_texture" (= _MainTex), "_tiling" (1,1,0,0) uv scale and offset
//  Unlit      "_texture" (= _MainTex), "_tiling"
//  Fill       "_fillAmount" [0], "_ySize" [1] m, "_waveAmount" [0] m, "_activateTexture" [0],
//             "_fillColor" [white], "_tiling" [1,1,0,0], "_texture" (fill), "_baseTexture" (= _MainTex)
//  SeeThrough "_RimPower" [2]; "_Color" [0.3,0.7,1,0.6]
//  Wobble     "_Amp" [0] m, "_Frequency" [6] 1/m, "_Speed" [12] rad/s
//  Dissolve   "_DISSOLVETIME" [0] 0..1, "_CutoffHeight" [1000] m, "_NoiseStrength" [0] m,
//             "_NoiseScale" [3] 1/m, "_EdgeColor" [1,0.55,0.15,1]
//  Ground     "_lineColor" [0.55,0.62,0.55,1], "_tileSize" [1] m, "_lineWidth" [0.03] of a tile,
//             "_checker" [0.05] brightness difference of alternate tiles
//  Particle   "_DISSOLVETIME" [0], "_texture" (= _MainTex)
// Names a kind does not read are kept on the material (they read back) and have no effect.

#include <string_view>
#include <vector>

#include "platform/render/render_types.h"

namespace sw {

enum class ParamType { Float, Color, Vector, Texture };

// Where a parameter's value goes.
enum class ParamTarget { Color, P0, P1, P2, Texture0, Texture1, DepthTest };

struct ParamSlot {
    std::string_view name;
    ParamType type = ParamType::Float;
    ParamTarget target = ParamTarget::P0;
    int component = 0;          // for floats in P0..P2: which of x, y, z, w
    Vec4 defaultValue{0, 0, 0, 0};
};

class ShaderLayout {
public:
    // Returns the layout of a kind.
    static const ShaderLayout& Of(ShaderKind kind);

    // Returns the slot of a parameter name, or null when the kind does not read it.
    const ParamSlot* Find(std::string_view name) const;
    const std::vector<ParamSlot>& slots() const { return slots_; }
    ShaderKind kind() const { return kind_; }
    // Returns whether the kind is lit by the sun, ambient and point lights.
    bool lit() const { return lit_; }

    // Returns the per-instance values with every parameter at its default.
    Vec4 defaultColor() const { return defaults_[0]; }
    Vec4 defaultP(int i) const { return defaults_[1 + i]; }

private:
    ShaderLayout(ShaderKind kind, bool lit, std::vector<ParamSlot> slots);
    ShaderKind kind_;
    bool lit_;
    std::vector<ParamSlot> slots_;
    Vec4 defaults_[4];
};

}  // namespace sw
