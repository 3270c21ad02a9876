// The music loops: a few bars per stage type, drums, bass, chords and a lead,
// rendered into a buffer of exactly the loop's length; notes that ring past the
// end wrap around to the start, so the loop repeats without a seam.

#include <cmath>
#include <string>

#include "sfxgen/sound_bank.h"

namespace sw::sfx {

namespace {

struct Track {
    const char* name;
    const char* purpose;
    float bpm;
    int root;               // MIDI note of the key's root (bass octave)
    int scale[7];           // semitones of the mode
    int chords[4];          // scale degree (0-based) of each bar's chord, 4 bars
    const char* kick;       // 16 steps per bar: 'x' hit
    const char* snare;
    const char* hat;        // 'x' closed, 'o' open
    const char* bass;       // 16 steps: digit = chord tone (0 root, 1 third, 2 fifth, 3 octave), '.' rest
    float leadDensity;      // chance a sixteenth gets a lead note
    Wave leadWave;
    uint64_t seed;
};

constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
constexpr int kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10};

Signal Kick() {
    Signal s = Tone(0.35f, 150.0f, 42.0f);
    Percussive(s, 0.001f, 0.12f);
    return s;
}

Signal Snare(Rng& rng) {
    Signal s = Noise(0.25f, rng);
    HighPass(s, 1200.0f);
    Percussive(s, 0.001f, 0.06f);
    Signal body = Tone(0.15f, 220.0f, 180.0f);
    Percussive(body, 0.001f, 0.04f);
    Mix(s, body, 0.6f);
    return s;
}

Signal Hat(Rng& rng, bool open) {
    Signal s = Noise(open ? 0.3f : 0.06f, rng);
    HighPass(s, 7000.0f);
    Percussive(s, 0.0005f, open ? 0.09f : 0.015f);
    return s;
}

Signal Bass(float hz, float seconds) {
    Signal s = Tone(seconds, hz, hz, Wave::Saw);
    LowPass(s, 900.0f, 250.0f);
    AttackRelease(s, 0.004f, 0.03f);
    return s;
}

Signal Pad(const float* hz, int count, float seconds) {
    Signal s(Samples(seconds), 0.0f);
    for (int i = 0; i < count; ++i) {
        for (float detune : {0.997f, 1.003f}) {
            Signal v = Tone(seconds, hz[i] * detune, hz[i] * detune, Wave::Saw);
            Mix(s, v, 0.5f / count);
        }
    }
    LowPass(s, 1100.0f);
    AttackRelease(s, seconds * 0.2f, seconds * 0.3f);
    return s;
}

Signal Lead(float hz, float seconds, Wave wave) {
    Signal s = Tone(seconds, hz, hz, wave);
    LowPass(s, 3200.0f);
    Percussive(s, 0.005f, seconds * 0.6f);
    return s;
}

int ScaleNote(const Track& t, int degree) {
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return t.root + 12 * octave + t.scale[((degree % 7) + 7) % 7];
}

Signal RenderTrack(const Track& t) {
    Rng rng(t.seed);
    const float step = 60.0f / t.bpm / 4.0f;  // a sixteenth [s]
    const int bars = 4;
    const int loopSamples = static_cast<int>(std::lround(step * 16 * bars * kSampleRate));
    Signal out(loopSamples, 0.0f);
    const Signal kick = Kick();
    auto at = [&](int bar, int s) { return static_cast<int>(std::lround((bar * 16 + s) * step * kSampleRate)); };

    for (int bar = 0; bar < bars; ++bar) {
        const int degree = t.chords[bar];
        const int chord[4] = {ScaleNote(t, degree), ScaleNote(t, degree + 2), ScaleNote(t, degree + 4),
                              ScaleNote(t, degree + 7)};
        // Chords: a pad across the bar, an octave and more above the bass.
        const float padHz[3] = {NoteHz(chord[0] + 24), NoteHz(chord[1] + 24), NoteHz(chord[2] + 24)};
        MixWrapped(out, Pad(padHz, 3, step * 16), 0.35f, at(bar, 0));
        for (int s = 0; s < 16; ++s) {
            if (t.kick[s] == 'x') MixWrapped(out, kick, 0.9f, at(bar, s));
            if (t.snare[s] == 'x') MixWrapped(out, Snare(rng), 0.5f, at(bar, s));
            if (t.hat[s] == 'x' || t.hat[s] == 'o') MixWrapped(out, Hat(rng, t.hat[s] == 'o'), 0.25f, at(bar, s));
            if (t.bass[s] >= '0' && t.bass[s] <= '3') {
                int length = 1;
                while (s + length < 16 && t.bass[s + length] == '-') ++length;
                MixWrapped(out, Bass(NoteHz(chord[t.bass[s] - '0']), step * length), 0.45f, at(bar, s));
            }
            if (rng.Uniform() < t.leadDensity) {
                const int tone = chord[static_cast<int>(rng.Uniform() * 3.0f)] + 24 + (rng.Uniform() < 0.3f ? 12 : 0);
                const int length = rng.Uniform() < 0.5f ? 1 : 2;
                MixWrapped(out, Lead(NoteHz(tone), step * length * 1.5f, t.leadWave), 0.22f, at(bar, s));
            }
        }
    }
    Drive(out, 1.2f);
    Normalize(out, 0.8f);
    return out;
}

Track Make(const char* name, const char* purpose, float bpm, int root, const int (&scale)[7], int c0, int c1, int c2,
           int c3, const char* kick, const char* snare, const char* hat, const char* bass, float density, Wave wave,
           uint64_t seed) {
    Track t{name, purpose, bpm, root, {}, {c0, c1, c2, c3}, kick, snare, hat, bass, density, wave, seed};
    for (int i = 0; i < 7; ++i) t.scale[i] = scale[i];
    return t;
}

}  // namespace

std::vector<SoundSpec> MusicLoops() {
    // Stage music types: 0 explore, 1 zombie chase, 2 gunfight, 3 paint party, 4 boss, 5 finale.
    const Track tracks[] = {
        Make("Explore", "music 0: walking between encounters", 96.0f, 45, kDorian, 0, 3, 4, 3,
             "x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "0---..2-0---..3-", 0.12f,
             Wave::Triangle, 1),
        Make("ZombieChase", "music 1: zombies hunting the player", 132.0f, 40, kPhrygian, 0, 1, 0, 6,
             "x..x..x.x..x..x.", "....x.......x..x", "xxxxxxxxxxxxxxxx", "0.0.0.0.0.0.1.0.", 0.18f, Wave::Saw,
             2),
        Make("Gunfight", "music 2: enemies with guns", 120.0f, 43, kMinor, 0, 5, 3, 4, "x.....x...x.....",
             "....x.......x...", "x.o.x.o.x.o.x.o.", "0--.0-2-0--.3-2-", 0.15f, Wave::Square, 3),
        Make("PaintParty", "music 3: painting levels", 112.0f, 48, kMajor, 0, 4, 5, 3, "x...x...x...x...",
             "....x.......x...", ".x.x.x.x.x.x.x.x", "0-2-3-2-0-2-3-2-", 0.22f, Wave::Triangle, 4),
        Make("Boss", "music 4: a boss zombie", 100.0f, 38, kPhrygian, 0, 1, 5, 1, "x..x....x..x....",
             "........x.......", "x...x...x...x...", "0-------0---1---", 0.1f, Wave::Saw, 5),
        Make("Finale", "music 5: the last stage and the flying game", 140.0f, 50, kMajor, 0, 5, 3, 4,
             "x...x...x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo", "0.0.2.2.3.3.2.2.", 0.25f, Wave::Square,
             6),
    };
    std::vector<SoundSpec> loops;
    for (const Track& t : tracks) {
        loops.push_back({std::string("Sounds/Music/") + t.name, t.purpose, true, [t] { return RenderTrack(t); }});
        // A second loop per stage type: the progression turned by one bar, another lead line.
        Track b = t;
        for (int i = 0; i < 4; ++i) b.chords[i] = t.chords[(i + 1) % 4];
        b.leadDensity = t.leadDensity * 1.3f;
        b.seed = t.seed + 100;
        loops.push_back({std::string("Sounds/Music/") + t.name + "2", std::string(t.purpose) + " (second loop)", true,
                         [b] { return RenderTrack(b); }});
    }
    return loops;
}

}  // namespace sw::sfx
