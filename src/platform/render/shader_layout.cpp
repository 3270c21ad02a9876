/*
 * Builds one fixed table of parameter slots per shader kind and derives each kind's default
 * per-instance values from it. Small helpers make the slots, With joins a kind's own slots to the
 * common ones, and the constructor folds the slot defaults into four vectors: the colour, then P0
 * to P2. Of returns the shared layout of a kind, and Find looks up a slot in it by name.
 */
#include "platform/render/shader_layout.h"

#include <array>

namespace sw {

namespace {

using T = ParamTarget;
using P = ParamType;

// The default is copied to all four components, so the constructor can read it from x whichever
// component c selects.
ParamSlot F(std::string_view n, T t, int c, float d) { return {n, P::Float, t, c, {d, d, d, d}}; }
ParamSlot C(std::string_view n, T t, Vec4 d) { return {n, P::Color, t, 0, d}; }
ParamSlot V(std::string_view n, T t, Vec4 d) { return {n, P::Vector, t, 0, d}; }
ParamSlot Tex(std::string_view n, T t) { return {n, P::Texture, t, 0, {}}; }

// A kind can replace the default colour, as SeeThrough and Ground do; the other two slots are the
// same for every kind.
std::vector<ParamSlot> Common(Vec4 color = {1, 1, 1, 1}) {
    return {C("_Color", T::Color, color), Tex("_MainTex", T::Texture0), F("_ZTest", T::DepthTest, 0, 4)};
}

std::vector<ParamSlot> With(std::vector<ParamSlot> a, std::initializer_list<ParamSlot> b) {
    a.insert(a.end(), b);
    return a;
}

const Vec4 kTiling{1, 1, 0, 0};

}  // namespace

ShaderLayout::ShaderLayout(ShaderKind kind, bool lit, std::vector<ParamSlot> slots)
    : kind_(kind), lit_(lit), slots_(std::move(slots)) {
    // Targets that no slot names keep these values: a white colour and zero vectors.
    defaults_[0] = {1, 1, 1, 1};
    defaults_[1] = defaults_[2] = defaults_[3] = {0, 0, 0, 0};
    for (const auto& s : slots_) {
        switch (s.target) {
            case T::Color: defaults_[0] = s.defaultValue; break;
            case T::P0: case T::P1: case T::P2: {
                // Relies on P0, P1 and P2 being consecutive in ParamTarget: P2 gives index 1 + 2 =
                // 3. Floats share a vector by component, so Dissolve's four floats make P0 = {0,
                // 1000, 0, 3}, while a colour or vector fills the whole of it.
                Vec4& d = defaults_[1 + (int(s.target) - int(T::P0))];
                if (s.type == P::Float) d[s.component] = s.defaultValue.x;
                else d = s.defaultValue;
                break;
            }
            // Textures and the depth test have no place in the per-instance defaults.
            default: break;
        }
    }
}

// The pointer refers into slots_ and lasts as long as the layout, which for layouts from Of is the
// rest of the program.
const ParamSlot* ShaderLayout::Find(std::string_view name) const {
    for (const auto& s : slots_)
        if (s.name == name) return &s;
    return nullptr;
}

const ShaderLayout& ShaderLayout::Of(ShaderKind kind) {
    // Entries must follow the numeric order of ShaderKind, because the lookup indexes by its
    // value. Several names may share a target, as "_MainTex" and "_texture" do in Lit; in Fill,
    // "_texture" is a separate second texture.
    static const std::array<ShaderLayout, kShaderKindCount> layouts = {
        ShaderLayout(ShaderKind::Lit, true,
                     With(Common(), {Tex("_baseTexture", T::Texture0), Tex("_texture", T::Texture0),
                                     V("_tiling", T::P2, kTiling)})),
        ShaderLayout(ShaderKind::Unlit, false, With(Common(), {Tex("_texture", T::Texture0), V("_tiling", T::P2, kTiling)})),
        ShaderLayout(ShaderKind::Fill, true,
                     With(Common(), {F("_fillAmount", T::P0, 0, 0), F("_ySize", T::P0, 1, 1),
                                     F("_waveAmount", T::P0, 2, 0), F("_activateTexture", T::P0, 3, 0),
                                     C("_fillColor", T::P1, {1, 1, 1, 1}), V("_tiling", T::P2, kTiling),
                                     Tex("_texture", T::Texture1), Tex("_baseTexture", T::Texture0)})),
        ShaderLayout(ShaderKind::SeeThrough, false,
                     With(Common({0.3f, 0.7f, 1.0f, 0.6f}), {F("_RimPower", T::P0, 0, 2)})),
        ShaderLayout(ShaderKind::Wobble, true,
                     With(Common(), {F("_Amp", T::P0, 0, 0), F("_Frequency", T::P0, 1, 6), F("_Speed", T::P0, 2, 12)})),
        ShaderLayout(ShaderKind::Dissolve, true,
                     With(Common(), {F("_DISSOLVETIME", T::P0, 0, 0), F("_CutoffHeight", T::P0, 1, 1000),
                                     F("_NoiseStrength", T::P0, 2, 0), F("_NoiseScale", T::P0, 3, 3),
                                     C("_EdgeColor", T::P1, {1, 0.55f, 0.15f, 1})})),
        ShaderLayout(ShaderKind::Ground, true,
                     With(Common({0.62f, 0.74f, 0.55f, 1}),
                          {C("_lineColor", T::P1, {0.55f, 0.62f, 0.55f, 1}), F("_tileSize", T::P0, 0, 1),
                           F("_lineWidth", T::P0, 1, 0.03f), F("_checker", T::P0, 2, 0.05f)})),
        ShaderLayout(ShaderKind::Particle, false,
                     With(Common(), {F("_DISSOLVETIME", T::P0, 0, 0), Tex("_texture", T::Texture0)})),
    };
    int i = static_cast<int>(kind);
    // A value outside the enum gets the first entry, Lit, instead of reading past the array.
    return layouts[(i >= 0 && i < kShaderKindCount) ? i : 0];
}

}  // namespace sw
