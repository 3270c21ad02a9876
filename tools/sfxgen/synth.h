#pragma once
// The sound generator's signal toolkit: mono float signals at one sample rate,
// a seeded noise generator, oscillators, envelopes and filters. Everything is
// computed from its inputs alone, so a recipe gives the same samples every run.

#include <cstdint>
#include <vector>

namespace sw::sfx {

inline constexpr int kSampleRate = 22050;  // [Hz] every generated clip

using Signal = std::vector<float>;

// Returns the number of samples in seconds.
int Samples(float seconds);

// A small deterministic random generator (xorshift64*).
class Rng {
public:
    explicit Rng(uint64_t seed);
    // Returns a value in [0, 1).
    float Uniform();
    // Returns a value in [-1, 1).
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    // Returns a value in [a, b).
    float Range(float a, float b) { return a + (b - a) * Uniform(); }

private:
    uint64_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle };

// White noise of a length [s].
Signal Noise(float seconds, Rng& rng);
// Brown (integrated) noise, normalised to about ±1.
Signal BrownNoise(float seconds, Rng& rng);
// An oscillator whose frequency glides exponentially from f0 to f1 [Hz] over the signal.
Signal Tone(float seconds, float f0, float f1, Wave wave = Wave::Sine);
// A voice-like buzz: a saw at f0 → f1 with vibrato (rate [Hz], depth [fraction of f0]).
Signal Buzz(float seconds, float f0, float f1, float vibratoHz, float vibratoDepth);

// Multiplies by an attack ramp [s] and an exponential decay with time constant tau [s].
void Percussive(Signal& s, float attack, float tau);
// Multiplies by a linear attack [s], a hold, and a linear release [s] to the end.
void AttackRelease(Signal& s, float attack, float release);
// Multiplies by a smooth rise to the middle and fall to the end (a swell).
void Swell(Signal& s, float peakAt /*0..1 of the length*/);
// Fades the last seconds out linearly.
void FadeOut(Signal& s, float seconds);

// One-pole low-pass whose cutoff glides from c0 to c1 [Hz].
void LowPass(Signal& s, float c0, float c1);
inline void LowPass(Signal& s, float cutoff) { LowPass(s, cutoff, cutoff); }
// One-pole high-pass at cutoff [Hz].
void HighPass(Signal& s, float cutoff);
// State-variable band-pass whose centre glides from c0 to c1 [Hz], resonance q (> 0.5).
void BandPass(Signal& s, float c0, float c1, float q);
inline void BandPass(Signal& s, float centre, float q) { BandPass(s, centre, centre, q); }
// Soft saturation: tanh(drive · x) / tanh(drive).
void Drive(Signal& s, float drive);
// Scales so that the largest magnitude is peak (a silent signal is left alone).
void Normalize(Signal& s, float peak);
// Multiplies by a gain.
void Gain(Signal& s, float gain);

// Adds src × gain into dst starting at atSeconds, growing dst when needed.
void Mix(Signal& dst, const Signal& src, float gain = 1.0f, float atSeconds = 0.0f);
// Adds src × gain into a loop of dst's length starting at atSample: what runs past the end wraps to the start.
void MixWrapped(Signal& dst, const Signal& src, float gain, int atSample);

// Returns the frequency of a MIDI note [Hz] (69 = A 440 Hz).
float NoteHz(int midiNote);

}  // namespace sw::sfx
