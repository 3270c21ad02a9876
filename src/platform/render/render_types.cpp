/*
 * Gives enum values fixed names and samples images and colour gradients on the CPU, with defined
 * results for coordinates and times outside the range and for empty key lists.
 */
#include "platform/render/render_types.h"

#include <algorithm>

namespace sw {

const char* ToString(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return "Lit";
        case ShaderKind::Unlit: return "Unlit";
        case ShaderKind::Fill: return "Fill";
        case ShaderKind::SeeThrough: return "SeeThrough";
        case ShaderKind::Wobble: return "Wobble";
        case ShaderKind::Dissolve: return "Dissolve";
        case ShaderKind::Ground: return "Ground";
        case ShaderKind::Particle: return "Particle";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "?";
}

const char* ToString(RenderStatus status) {
    switch (status) {
        case RenderStatus::Ok: return "ok";
        case RenderStatus::InvalidHandle: return "invalid handle";
        case RenderStatus::FileNotFound: return "file not found";
        case RenderStatus::BadData: return "bad data";
        case RenderStatus::Unsupported: return "unsupported";
    }
    return "?";
}


Color Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Pixels are packed row by row, four bytes each: width 4 and (1, 2) give (2 * 4 + 1) * 4 = 36.
    // Widening y first avoids int overflow on large images.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const ColorKey& a = keys[i - 1];
            const ColorKey& b = keys[i];
            float span = b.time - a.time;
            // Keys at 0 and 0.5 with t = 0.125 give f = 0.25; keys closer than 1e-6 take the later
            // colour instead of dividing by almost zero.
            float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
            return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                    a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
        }
    }
    // A NaN t fails every comparison above and ends here.
    return keys.back().color;
}

ColorGradient ColorGradient::Between(Color a, Color b) { return ColorGradient{{{0, a}, {1, b}}}; }

}  // namespace sw
