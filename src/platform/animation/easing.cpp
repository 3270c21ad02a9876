/*
 * Turns a progress value into an eased factor and converts easings to and from text. Ease
 * dispatches straight to the matching tweeny function, while ParseEasing and EasingName both
 * search one name table, so a name written by one is read back by the other. A new easing
 * therefore needs an enumerator, a table row and a case in Ease. Nothing here keeps state between
 * calls.
 */
#include "platform/animation/easing.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace sw {

namespace {

// One row of the name table; name points at a string literal, so it stays valid for the whole run.
struct Named {
    const char* name;
    Easing easing;
};

// Spelling here is what EasingName returns. ParseEasing lower-cases both sides, so capitals matter
// only for output, and the order of rows has no effect because names and values are unique.
const Named kNames[] = {
    {"linear", Easing::Linear},
    {"quadIn", Easing::QuadIn},
    {"quadOut", Easing::QuadOut},
    {"quadInOut", Easing::QuadInOut},
    {"cubicIn", Easing::CubicIn},
    {"cubicOut", Easing::CubicOut},
    {"cubicInOut", Easing::CubicInOut},
    {"quartIn", Easing::QuartIn},
    {"quartOut", Easing::QuartOut},
    {"quartInOut", Easing::QuartInOut},
    {"quintIn", Easing::QuintIn},
    {"quintOut", Easing::QuintOut},
    {"quintInOut", Easing::QuintInOut},
    {"sineIn", Easing::SineIn},
    {"sineOut", Easing::SineOut},
    {"sineInOut", Easing::SineInOut},
    {"expoIn", Easing::ExpoIn},
    {"expoOut", Easing::ExpoOut},
    {"expoInOut", Easing::ExpoInOut},
    {"circIn", Easing::CircIn},
    {"circOut", Easing::CircOut},
    {"circInOut", Easing::CircInOut},
    {"bounceIn", Easing::BounceIn},
    {"bounceOut", Easing::BounceOut},
    {"bounceInOut", Easing::BounceInOut},
    {"elasticIn", Easing::ElasticIn},
    {"elasticOut", Easing::ElasticOut},
    {"elasticInOut", Easing::ElasticInOut},
    {"backIn", Easing::BackIn},
    {"backOut", Easing::BackOut},
    {"backInOut", Easing::BackInOut},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

float Ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are answered here, so they are exactly 0 and 1 whatever rounding a formula would
    // bring.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Running from 0.0f to 1.0f makes the result the factor itself. There is no default label,
    // which lets a compiler warn when an enumerator has no case.
    switch (easing) {
        case Easing::Linear: return tweeny::easing::linear.run(t, 0.0f, 1.0f);
        case Easing::QuadIn: return tweeny::easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Easing::QuadOut: return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Easing::QuadInOut: return tweeny::easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Easing::CubicIn: return tweeny::easing::cubicIn.run(t, 0.0f, 1.0f);
        case Easing::CubicOut: return tweeny::easing::cubicOut.run(t, 0.0f, 1.0f);
        case Easing::CubicInOut: return tweeny::easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Easing::QuartIn: return tweeny::easing::quarticIn.run(t, 0.0f, 1.0f);
        case Easing::QuartOut: return tweeny::easing::quarticOut.run(t, 0.0f, 1.0f);
        case Easing::QuartInOut: return tweeny::easing::quarticInOut.run(t, 0.0f, 1.0f);
        case Easing::QuintIn: return tweeny::easing::quinticIn.run(t, 0.0f, 1.0f);
        case Easing::QuintOut: return tweeny::easing::quinticOut.run(t, 0.0f, 1.0f);
        case Easing::QuintInOut: return tweeny::easing::quinticInOut.run(t, 0.0f, 1.0f);
        case Easing::SineIn: return tweeny::easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Easing::SineOut: return tweeny::easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Easing::SineInOut: return tweeny::easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Easing::ExpoIn: return tweeny::easing::exponentialIn.run(t, 0.0f, 1.0f);
        case Easing::ExpoOut: return tweeny::easing::exponentialOut.run(t, 0.0f, 1.0f);
        case Easing::ExpoInOut: return tweeny::easing::exponentialInOut.run(t, 0.0f, 1.0f);
        case Easing::CircIn: return tweeny::easing::circularIn.run(t, 0.0f, 1.0f);
        case Easing::CircOut: return tweeny::easing::circularOut.run(t, 0.0f, 1.0f);
        case Easing::CircInOut: return tweeny::easing::circularInOut.run(t, 0.0f, 1.0f);
        case Easing::BounceIn: return tweeny::easing::bounceIn.run(t, 0.0f, 1.0f);
        case Easing::BounceOut: return tweeny::easing::bounceOut.run(t, 0.0f, 1.0f);
        case Easing::BounceInOut: return tweeny::easing::bounceInOut.run(t, 0.0f, 1.0f);
        case Easing::ElasticIn: return tweeny::easing::elasticIn.run(t, 0.0f, 1.0f);
        case Easing::ElasticOut: return tweeny::easing::elasticOut.run(t, 0.0f, 1.0f);
        case Easing::ElasticInOut: return tweeny::easing::elasticInOut.run(t, 0.0f, 1.0f);
        case Easing::BackIn: return tweeny::easing::backIn.run(t, 0.0f, 1.0f);
        case Easing::BackOut: return tweeny::easing::backOut.run(t, 0.0f, 1.0f);
        case Easing::BackInOut: return tweeny::easing::backInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that is not one of the enumerators; it then behaves as linear.
    return t;
}

bool ParseEasing(std::string_view name, Easing& out) {
    // Accepts "quadOut", "QuadOut" and the "easeOutQuad" / "easeInOutSine" forms.
    std::string n = Lower(name);
    // The size test leaves a bare "ease" as it is, which then matches no row.
    if (n.rfind("ease", 0) == 0 && n.size() > 4) {
        std::string rest = n.substr(4);
        // "inout" has to be tried before "in", or "inoutsine" would lose only "in" and become
        // "outsinein".
        for (const char* dir : {"inout", "out", "in"}) {
            std::string d = dir;
            if (rest.rfind(d, 0) == 0) {
                // Moves the direction to the end, as the table has it: "easeInOutSine" is
                // "inoutsine" at this point and becomes "sineinout".
                n = rest.substr(d.size()) + d;
                break;
            }
        }
    }
    for (const auto& e : kNames)
        if (Lower(e.name) == n) {
            out = e.easing;
            return true;
        }
    // On an unknown name out keeps the value the caller gave it.
    return false;
}

const char* EasingName(Easing easing) {
    for (const auto& e : kNames)
        if (e.easing == easing) return e.name;
    // Fallback for a value without a row, matching what Ease does with it.
    return "linear";
}

}  // namespace sw
