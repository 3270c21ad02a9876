/*
 * Builds and shapes mono signals sample by sample. Generators return a new Signal, while
 * envelopes, filters and level functions rewrite one in place, so the order of calls shapes the
 * sound. Filters start from zero on each call and keep nothing afterwards. The state that carries
 * over between calls is the caller's Rng: each noise call advances it and so changes what later
 * calls draw.
 */
#include "sfxgen/synth.h"

#include <algorithm>
#include <cmath>

namespace sw::sfx {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

float WaveAt(Wave wave, float phase /*0..1*/) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw: return 2.0f * phase - 1.0f;
        case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    }
    return 0.0f;
}

// Moves by equal ratios, not equal steps: 150 to 42 passes about 79.4 at t = 0.5. Both ends must
// be above zero.
float Glide(float a, float b, float t) { return a * std::pow(b / a, t); }

}  // namespace

// Rounds to the nearest sample, so 0.25 s gives 5513 (from 5512.5); negative times give 0.
int Samples(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate))); }

Rng::Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // Zero must be avoided because the shifts and xors would keep it at zero forever.
    if (state_ == 0) state_ = 1;
}

float Rng::Uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(v >> 40) / static_cast<float>(1ull << 24);
}

Signal Noise(float seconds, Rng& rng) {
    Signal s(Samples(seconds));
    for (float& v : s) v = rng.Bipolar();
    return s;
}

Signal BrownNoise(float seconds, Rng& rng) {
    Signal s(Samples(seconds));
    float y = 0.0f;
    for (float& v : s) {
        // The sum can drift as far as 0.05 / 0.005 = 10, hence the Normalize below.
        y = 0.995f * y + 0.05f * rng.Bipolar();  // leaky integration keeps it centred
        v = y;
    }
    Normalize(s, 1.0f);
    return s;
}

Signal Tone(float seconds, float f0, float f1, Wave wave) {
    Signal s(Samples(seconds));
    float phase = 0.0f;
    const float n = static_cast<float>(std::max<size_t>(1, s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = WaveAt(wave, phase);
        // Adding up phase keeps the wave continuous while the frequency changes. The wrap that
        // follows keeps it in the range WaveAt expects.
        phase += Glide(f0, f1, static_cast<float>(i) / n) / kSampleRate;
        phase -= std::floor(phase);
    }
    return s;
}

Signal Buzz(float seconds, float f0, float f1, float vibratoHz, float vibratoDepth) {
    Signal s(Samples(seconds));
    float phase = 0.0f;
    const float n = static_cast<float>(std::max<size_t>(1, s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float f = Glide(f0, f1, static_cast<float>(i) / n) * (1.0f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t));
        s[i] = WaveAt(Wave::Saw, phase);
        phase += f / kSampleRate;
        phase -= std::floor(phase);
    }
    return s;
}

void Percussive(Signal& s, float attack, float tau) {
    const int a = Samples(attack);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // An attack that rounds to no samples skips the ramp, which also avoids dividing by zero.
        const float rise = a > 0 && static_cast<int>(i) < a ? static_cast<float>(i) / a : 1.0f;
        s[i] *= rise * std::exp(-std::max(0.0f, t - attack) / tau);
    }
}

void AttackRelease(Signal& s, float attack, float release) {
    const int a = Samples(attack);
    const int r = Samples(release);
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n; ++i) {
        float g = 1.0f;
        if (a > 0 && i < a) g = static_cast<float>(i) / a;
        // With n = 100 and r = 10, sample 91 gets 0.9 and sample 99 gets 0.1. Where attack and
        // release overlap, the lower gain wins.
        if (r > 0 && i > n - r) g = std::min(g, static_cast<float>(n - i) / r);
        s[i] *= g;
    }
}

void Swell(Signal& s, float peakAt) {
    const float n = static_cast<float>(std::max<size_t>(1, s.size()));
    // Keeps both divisors below away from zero.
    const float p = std::clamp(peakAt, 0.01f, 0.99f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / n;
        const float g = t < p ? t / p : (1.0f - t) / (1.0f - p);
        s[i] *= g * g * (3.0f - 2.0f * g);  // smoothstep
    }
}

void FadeOut(Signal& s, float seconds) {
    // Capped at the signal's length so the loop never starts at a negative index.
    const int r = std::min<int>(Samples(seconds), static_cast<int>(s.size()));
    const int n = static_cast<int>(s.size());
    for (int i = n - r; i < n; ++i) s[i] *= static_cast<float>(n - i) / r;
}

void LowPass(Signal& s, float c0, float c1) {
    float y = 0.0f;
    const float n = static_cast<float>(std::max<size_t>(1, s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        const float c = Glide(c0, c1, static_cast<float>(i) / n);
        // Share of the gap to the input closed per sample: about 0.23 at 900 Hz.
        const float a = 1.0f - std::exp(-kTwoPi * c / kSampleRate);
        y += a * (s[i] - y);
        s[i] = y;
    }
}

void HighPass(Signal& s, float cutoff) {
    const float a = std::exp(-kTwoPi * cutoff / kSampleRate);
    float prevX = 0.0f, y = 0.0f;
    for (float& v : s) {
        // Responds to the change in input, so a constant level dies away.
        y = a * (y + v - prevX);
        prevX = v;
        v = y;
    }
}

void BandPass(Signal& s, float c0, float c1, float q) {
    float low = 0.0f, band = 0.0f;
    const float damping = 1.0f / std::max(0.5f, q);
    const float n = static_cast<float>(std::max<size_t>(1, s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        // The cap is 3675 Hz, where f reaches 1.
        const float c = std::min(Glide(c0, c1, static_cast<float>(i) / n), kSampleRate / 6.0f);
        const float f = 2.0f * std::sin(3.14159265f * c / kSampleRate);
        const float high = s[i] - low - damping * band;
        band += f * high;
        low += f * band;
        s[i] = band;
    }
}

void Drive(Signal& s, float drive) {
    // Dividing by this maps an input of 1 back to 1; drive must not be zero.
    const float norm = std::tanh(drive);
    for (float& v : s) v = std::tanh(drive * v) / norm;
}

void Normalize(Signal& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 1e-9f) Gain(s, peak / m);
}

void Gain(Signal& s, float gain) {
    for (float& v : s) v *= gain;
}

void Mix(Signal& dst, const Signal& src, float gain, float atSeconds) {
    const size_t at = static_cast<size_t>(Samples(atSeconds));
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

// In a loop of 100, a 20-sample source at 90 fills 90 to 99, then 0 to 9. A source longer than the
// loop overlaps itself. atSample must not be negative.
void MixWrapped(Signal& dst, const Signal& src, float gain, int atSample) {
    if (dst.empty()) return;
    const size_t n = dst.size();
    for (size_t i = 0; i < src.size(); ++i) dst[(static_cast<size_t>(atSample) + i) % n] += gain * src[i];
}

// Twelve notes double the frequency, so note 45 is 440 / 4 = 110 Hz.
float NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

}  // namespace sw::sfx
