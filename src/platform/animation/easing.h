#pragma once
// Easing curves for tweens, backed by tweeny's easing functions (in easing.cpp only).
// Ease(e, t) maps progress t in [0, 1] to the eased factor (0 at 0, 1 at 1; back and elastic
// overshoot in between).

#include <string_view>

namespace sw {

enum class Easing : unsigned char {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    BounceIn, BounceOut, BounceInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BackIn, BackOut, BackInOut,
};

// Returns the eased factor of progress t (clamped to [0, 1]).
float Ease(Easing easing, float t);
// Reads an easing by name ("linear", "easeOutQuad", "quadOut", ...); false when unknown.
bool ParseEasing(std::string_view name, Easing& out);
// Returns the name ParseEasing reads back ("quadOut").
const char* EasingName(Easing easing);

}  // namespace sw
