// The sound-effect recipes: weapons, impacts, explosions and weather, pickups,
// interface clicks, footsteps, zombie groans and short vocal lines.

#include <algorithm>
#include <cmath>
#include <string>

#include "sfxgen/sound_bank.h"

namespace sw::sfx {

namespace {

// ---- building blocks

struct GunKind {
    // Becomes part of the resource path and the description, so changing it moves the sounds:
    // kRifle's "Infantry" gives Sounds/Weapons/InfantryShot1 to InfantryShot3.
    const char* name;
    // Start of the low-pass sweep over the body noise, which then closes to 400 Hz; ShotEnd reuses
    // 0.3 of it for the darker echo.
    float crackCutoff;  // [Hz] brightness of the bang
    float bodyTau;      // [s] length of the bang
    // Gunshot sweeps its low tone from 2.2 to 0.8 times this value, so the pistol's 140 falls from
    // 308 to 112 Hz.
    float thumpHz;      // [Hz] low punch
    // Also sets the length of the shot, 0.12 s plus five times this value: 0.52 s for the pistol,
    // 1.62 s for the sniper.
    float tailTau;      // [s] room tail
    // Amount handed to Drive once the four layers are mixed, from 1.2 for the crossbow to 3.5 for
    // the shotgun.
    float drive;
};

// Builds one shot from four layers that start together: a very short high crack, the noise body, a
// falling low tone and a quiet dull tail. The random draws come from a generator seeded here and
// are taken in a fixed order, so inserting or moving a Noise or Range call changes the later
// layers for the same seed.
Signal Gunshot(const GunKind& k, uint64_t seed) {
    Rng rng(seed);
    // One factor of up to 8% either way shifts the crack's cutoff, the body's cutoff and decay,
    // and the thump's decay together. The thump's pitch and the room tail are left alone, so the
    // variants of a weapon keep the same weight and room.
    const float vary = rng.Range(0.92f, 1.08f);
    const float length = 0.12f + k.tailTau * 5.0f;
    Signal out;
    Signal crack = Noise(0.05f, rng);
    HighPass(crack, 1500.0f * vary);
    Percussive(crack, 0.0005f, 0.008f);
    Mix(out, crack, 0.9f);
    Signal body = Noise(length, rng);
    LowPass(body, k.crackCutoff * vary, 400.0f);
    Percussive(body, 0.001f, k.bodyTau * vary);
    Mix(out, body, 1.4f);
    Signal thump = Tone(0.2f, k.thumpHz * 2.2f, k.thumpHz * 0.8f);
    Percussive(thump, 0.001f, 0.04f * vary);
    Mix(out, thump, 0.8f);
    Signal tail = Noise(length, rng);
    LowPass(tail, 700.0f);
    Percussive(tail, 0.01f, k.tailTau);
    Mix(out, tail, 0.25f);
    // Drive acts on the sum, so the layers are shaped together as one bang. Normalize has to come
    // last: the drive and the fade both change the peak it measures.
    Drive(out, k.drive);
    FadeOut(out, 0.03f);
    Normalize(out, 0.9f);
    return out;
}

// The sound after a burst of automatic fire: a dark echo of the weapon with a faint metallic clink
// 50 ms in. The echo's cutoff follows the weapon, 1200 Hz down to 150 Hz for the rifle. The peak
// of 0.6 keeps it below the 0.9 of the shots it follows.
Signal ShotEnd(const GunKind& k, uint64_t seed) {
    Rng rng(seed);
    Signal out;
    Signal echo = Noise(0.9f, rng);
    LowPass(echo, k.crackCutoff * 0.3f, 150.0f);
    Percussive(echo, 0.005f, 0.25f);
    Mix(out, echo, 1.0f);
    Signal clink = Tone(0.25f, 3200.0f, 3100.0f);
    Percussive(clink, 0.0005f, 0.04f);
    Mix(out, clink, 0.2f, 0.05f);
    FadeOut(out, 0.1f);
    Normalize(out, 0.6f);
    return out;
}

// A short metallic click: bandpassed noise plus a resonant ping.
Signal Click(Rng& rng, float centre, float ping, float tau) {
    // The caller's generator is advanced, so two clicks in one recipe get different noise even
    // with equal settings.
    Signal n = Noise(0.06f, rng);
    // In this three-argument form only the first number is a frequency; the four-argument form
    // used by Whoosh takes a start and an end centre before the last number.
    BandPass(n, centre, 6.0f);
    Percussive(n, 0.0003f, tau);
    Signal p = Tone(0.12f, ping, ping * 0.98f);
    // The ping decays at half the speed of the noise, so the click ends on its pitch. It also sets
    // the length of the result, 0.12 s against 0.06 s of noise.
    Percussive(p, 0.0005f, tau * 2.0f);
    Signal out;
    Mix(out, n, 1.0f);
    Mix(out, p, 0.35f);
    return out;
}

// A struck metal object: inharmonic partials with their own decays.
Signal Metal(Rng& rng, float base, float seconds) {
    // The ratios avoid whole numbers, which the ear would join into one musical note. With a base
    // of 420 Hz the partials settle at 420, 974, 1596, 2188 and 2898 Hz.
    const float ratios[] = {1.0f, 2.32f, 3.8f, 5.21f, 6.9f};
    Signal out(Samples(seconds), 0.0f);
    for (int i = 0; i < 5; ++i) {
        // Each partial starts up to 1% off its pitch and glides to the exact ratio, which makes
        // repeated hits differ a little.
        Signal p = Tone(seconds, base * ratios[i] * rng.Range(0.99f, 1.01f), base * ratios[i]);
        // Higher partials die sooner: for a 1.2 s hit the decays run 0.42, 0.28, 0.21, 0.168 and
        // 0.14 s.
        Percussive(p, 0.0005f, seconds * 0.35f / (1.0f + i * 0.5f));
        // The gains fall as 1, 1/2, 1/3, 1/4 and 1/5 and add up to about 2.3, so the result can
        // exceed full scale until the caller normalises it.
        Mix(out, p, 1.0f / (1.0f + i));
    }
    return out;
}

// A bell-like note for chimes and dings.
Signal Bell(float hz, float seconds) {
    // Unlike Metal, this takes no generator: a given pitch and length gives the same note each
    // time. The near-whole ratios keep a clear pitch, with 2.76 and 5.4 adding the metallic edge.
    const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
    const float gains[] = {1.0f, 0.5f, 0.35f, 0.15f};
    Signal out(Samples(seconds), 0.0f);
    for (int i = 0; i < 4; ++i) {
        Signal p = Tone(seconds, hz * ratios[i], hz * ratios[i]);
        // Divides the decay by the partial's number: a 0.9 s bell gets 0.27, 0.135, 0.09 and
        // 0.0675 s, so it starts bright and ends close to its plain base tone.
        Percussive(p, 0.002f, seconds * 0.3f / (1.0f + i));
        Mix(out, p, gains[i]);
    }
    return out;
}

// A dull impact: a falling low tone with a burst of filtered noise.
Signal Thud(Rng& rng, float hz, float tau, float noiseCutoff) {
    Signal out;
    // The lengths scale with tau, so a longer decay is not cut short: tau 0.05 gives 0.3 s of tone
    // and 0.25 s of noise. With hz 100 the pitch falls from 180 to 70 Hz.
    Signal t = Tone(tau * 6.0f, hz * 1.8f, hz * 0.7f);
    Percussive(t, 0.001f, tau);
    Mix(out, t, 1.0f);
    Signal n = Noise(tau * 5.0f, rng);
    LowPass(n, noiseCutoff);
    // The noise fades faster than the tone, so it marks the contact and leaves the low tone to
    // ring out.
    Percussive(n, 0.001f, tau * 0.6f);
    Mix(out, n, 0.8f);
    return out;
}

// Air rushing past: noise through a band-pass whose centre sweeps up then down.
Signal Whoosh(Rng& rng, float seconds, float low, float high) {
    // Each half has its own noise and its own sweep. The second starts at the moment the first
    // ends and at the same centre, `high`, so the movement turns round without a jump.
    Signal a = Noise(seconds * 0.5f, rng);
    BandPass(a, low, high, 2.0f);
    Signal b = Noise(seconds * 0.5f, rng);
    BandPass(b, high, low, 2.0f);
    Signal out;
    Mix(out, a, 1.0f);
    Mix(out, b, 1.0f, seconds * 0.5f);
    // Applied after both halves are joined, so one envelope spans the whole sound, including the
    // join.
    Swell(out, 0.45f);
    return out;
}

// Crackle: sparse random clicks decaying over the length.
Signal Crackle(Rng& rng, float seconds, float density, float tau) {
    Signal out(Samples(seconds), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Density is in clicks per second, turned into a chance per sample: 120 over 1.2 s gives
        // about 144 clicks. Each has a random sign and size, and the exponential shrinks them to
        // about 37% after one tau.
        if (rng.Uniform() < density / kSampleRate) out[i] = rng.Bipolar() * std::exp(-t / tau);
    }
    // The filter works in place, so it runs on a copy. The raw one-sample clicks stay in the
    // output for sharpness, and the filtered copy adds body to them.
    Signal smeared = out;
    BandPass(smeared, 2500.0f, 1.5f);
    Mix(out, smeared, 2.0f);
    return out;
}

// A vowel through three formants over a buzzing voice.
Signal Voice(float seconds, float f0, float f1, float formant1, float formant2, float formant3, float rough,
             uint64_t seed) {
    // The breath noise has its own generator, made from the seed argument, so it does not depend
    // on how many values the caller has drawn, nor does it advance the caller's generator.
    Rng rng(seed);
    Signal source = Buzz(seconds, f0, f1, 5.5f, 0.02f);
    Signal breath = Noise(seconds, rng);
    // Breath is added before the formants, so it is coloured by the same vowel as the buzz.
    // `rough` is its gain: 0.1 in the shouts, up to 0.45 in the enemy's efforts.
    Mix(source, breath, rough);
    Signal out(source.size(), 0.0f);
    const float formants[] = {formant1, formant2, formant3};
    const float gains[] = {1.0f, 0.6f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        // Every formant filters a fresh copy of the source and the results are added. Running the
        // filters one after another on the same signal would leave only what passes all three
        // bands, which is close to nothing.
        Signal f = source;
        BandPass(f, formants[i], 8.0f);
        Mix(out, f, gains[i]);
    }
    // No envelope or level is applied here; callers shape the result with Swell, Percussive or
    // AttackRelease and then call Finish.
    return out;
}

// Last step of the one-shot recipes. It takes the signal by value, so a temporary or a local can
// be passed and the changed copy returned. The 10 ms fade avoids a click where the sound is cut
// off, and it comes before Normalize so that `peak` holds for the final samples. Looping sounds
// must not use it, since the fade would be heard at each repeat.
Signal Finish(Signal s, float peak) {
    FadeOut(s, 0.01f);
    Normalize(s, peak);
    return s;
}

// ---- weapon kinds of the game's weapon templates

constexpr GunKind kPistol{"Pistol", 5000.0f, 0.035f, 140.0f, 0.08f, 2.0f};
constexpr GunKind kRifle{"Infantry", 4000.0f, 0.05f, 110.0f, 0.12f, 2.5f};
// The brightest weapon, and very short: 0.37 s in all.
constexpr GunKind kUzi{"Uzi", 6500.0f, 0.022f, 160.0f, 0.05f, 2.2f};
constexpr GunKind kRevolver{"Revolver", 3500.0f, 0.06f, 90.0f, 0.15f, 3.0f};
constexpr GunKind kMachineGun{"MachineGun", 3000.0f, 0.045f, 80.0f, 0.1f, 3.0f};
// The longest body, the lowest thump (154 falling to 56 Hz) and the strongest drive of the set.
constexpr GunKind kShotgun{"Shotgun", 2500.0f, 0.09f, 70.0f, 0.2f, 3.5f};
// The long room tail makes this the longest shot, 1.62 s.
constexpr GunKind kSniper{"Sniper", 4500.0f, 0.07f, 95.0f, 0.3f, 2.8f};
// The lowest cutoff, shortest decays and weakest drive, but the highest thump, 484 falling to 176
// Hz, so it sounds more like a string than a blast.
constexpr GunKind kCrossbow{"Crossbow", 1800.0f, 0.02f, 220.0f, 0.03f, 1.2f};

// Adds three shot variants, plus a burst end for automatic weapons. Seeds are seed * 10 + v for
// the shots and + 9 for the end: 1021 to 1023 and 1029 for the rifle. Weapon seeds one apart
// therefore do not collide while variants stay below 9. The lambdas copy k, seed and v because
// they are kept in the bank after this function has returned.
void AddGun(std::vector<SoundSpec>& bank, const GunKind& k, bool automatic, uint64_t seed) {
    const std::string base = std::string("Sounds/Weapons/") + k.name;
    for (int v = 1; v <= 3; ++v)
        bank.push_back({base + "Shot" + std::to_string(v), std::string(k.name) + " shot", false,
                        [k, seed, v] { return Gunshot(k, seed * 10 + v); }});
    // A burst end exists only when this is set, so code that looks up "...ShotEnd" finds one for
    // Infantry, Uzi and MachineGun alone.
    if (automatic)
        bank.push_back({base + "ShotEnd", std::string(k.name) + " burst end", false,
                        [k, seed] { return ShotEnd(k, seed * 10 + 9); }});
}

}  // namespace

// Returns the list of recipes without making any sound: an entry holds a path, a description, a
// loop flag and a function that synthesises the signal when called. The recipes share no state.
// Those that use randomness seed their own generator with fixed numbers, so they can run in any
// order, and adding an entry does not alter the others. Give a new entry a seed of its own, or it
// repeats another one's noise.
std::vector<SoundSpec> EffectSounds() {
    std::vector<SoundSpec> bank;

    // ---- weapons
    AddGun(bank, kPistol, false, 101);
    AddGun(bank, kRifle, true, 102);
    AddGun(bank, kUzi, true, 103);
    AddGun(bank, kRevolver, false, 104);
    AddGun(bank, kMachineGun, true, 105);
    AddGun(bank, kShotgun, false, 106);
    AddGun(bank, kSniper, false, 107);
    AddGun(bank, kCrossbow, false, 108);
    // A bright click, then a lower and softer one 60 ms later. ReloadMagIn turns this round: a low
    // click first, then a brighter, louder one as the magazine seats.
    bank.push_back({"Sounds/Weapons/ReloadMagOut", "reload: magazine out", false, [] {
                        Rng rng(201);
                        Signal s;
                        Mix(s, Click(rng, 2200.0f, 1800.0f, 0.015f), 1.0f);
                        Mix(s, Click(rng, 900.0f, 700.0f, 0.03f), 0.7f, 0.06f);
                        return Finish(s, 0.7f);
                    }});
    bank.push_back({"Sounds/Weapons/ReloadMagIn", "reload: magazine in", false, [] {
                        Rng rng(202);
                        Signal s;
                        Mix(s, Click(rng, 1200.0f, 950.0f, 0.02f), 0.8f);
                        Mix(s, Click(rng, 2600.0f, 2100.0f, 0.012f), 1.0f, 0.09f);
                        return Finish(s, 0.75f);
                    }});
    bank.push_back({"Sounds/Weapons/ReloadCock", "reload: slide or bolt", false, [] {
                        Rng rng(203);
                        Signal s;
                        Mix(s, Click(rng, 1800.0f, 1400.0f, 0.012f), 0.9f);
                        // The scrape starts 20 ms after the first click and has faded before the
                        // louder closing click at 120 ms, which gives the order pull, slide, snap.
                        Signal slide = Noise(0.08f, rng);
                        BandPass(slide, 3000.0f, 1500.0f, 3.0f);
                        Percussive(slide, 0.01f, 0.03f);
                        Mix(s, slide, 0.4f, 0.02f);
                        Mix(s, Click(rng, 2400.0f, 2000.0f, 0.01f), 1.0f, 0.12f);
                        return Finish(s, 0.75f);
                    }});
    bank.push_back({"Sounds/Weapons/RevolverSpin", "revolver cylinder turn", false, [] {
                        Rng rng(204);
                        Signal s;
                        // Six clicks 45 ms apart, the last at 0.225 s. Their noise differs because
                        // the generator runs on between them, while the ping stays at the same
                        // pitch.
                        for (int i = 0; i < 6; ++i) Mix(s, Click(rng, 3000.0f, 2600.0f, 0.006f), 0.8f, i * 0.045f);
                        return Finish(s, 0.65f);
                    }});
    for (int v = 1; v <= 3; ++v)
        bank.push_back({"Sounds/Weapons/Shell" + std::to_string(v), "shell casing hitting the ground", false, [v] {
                            Rng rng(210 + v);
                            Signal s;
                            float at = 0.0f, gain = 1.0f;
                            for (int b = 0; b < 3; ++b) {
                                Mix(s, Metal(rng, rng.Range(2800.0f, 3600.0f), 0.12f), gain, at);
                                // The gap is scaled by the current gain before the gain drops, so
                                // bounces get closer as they get weaker: 60 to 110 ms to the
                                // second, then 33 to 61 ms to the third, at gains 1, 0.55 and
                                // about 0.3.
                                at += rng.Range(0.06f, 0.11f) * gain;
                                gain *= 0.55f;
                            }
                            return Finish(s, 0.5f);
                        }});

    // ---- explosions, weather
    bank.push_back({"Sounds/Effects/Explosion", "grenade explosion", false, [] {
                        Rng rng(301);
                        Signal s;
                        Signal boom = Tone(1.5f, 90.0f, 28.0f);
                        Percussive(boom, 0.002f, 0.35f);
                        Mix(s, boom, 1.0f);
                        // The roar outlasts the 1.5 s boom and sets the total length of 2.2 s. Its
                        // gain of 2.5 makes up for what the closing low-pass takes away.
                        Signal roar = Noise(2.2f, rng);
                        LowPass(roar, 1400.0f, 120.0f);
                        Percussive(roar, 0.003f, 0.6f);
                        Mix(s, roar, 2.5f);
                        Mix(s, Crackle(rng, 1.2f, 120.0f, 0.3f), 0.5f, 0.05f);
                        Drive(s, 2.0f);
                        // The long fade keeps the roar from stopping abruptly; the 10 ms fade in
                        // Finish then falls on a signal that has already died down.
                        FadeOut(s, 0.4f);
                        return Finish(s, 0.95f);
                    }});
    for (int v = 1; v <= 2; ++v)
        bank.push_back({"Sounds/Weather/Thunder" + std::to_string(v), "thunder during a stage", false, [v] {
                            Rng rng(310 + v);
                            // The two variants last 4 and 4.5 s, apart from the rumble's 50 ms
                            // delay.
                            const float seconds = 3.5f + v * 0.5f;
                            Signal rumble = BrownNoise(seconds, rng);
                            LowPass(rumble, 260.0f, 90.0f);
                            // Slow swells of the rumble, as the sound rolls between clouds.
                            const float r1 = rng.Range(0.6f, 1.1f), r2 = rng.Range(1.7f, 2.6f);
                            for (size_t i = 0; i < rumble.size(); ++i) {
                                const float t = static_cast<float>(i) / kSampleRate;
                                // The weights add up to 1, so the factor stays between 0.1 and 1:
                                // the rumble dips but does not vanish or flip sign. Adding v to
                                // the second phase makes the variants swell at different moments.
                                rumble[i] *= 0.55f + 0.3f * std::sin(6.2832f * r1 * t) + 0.15f * std::sin(6.2832f * r2 * t + v);
                            }
                            // A slow attack of 0.15 s lets the rumble build up behind the crack,
                            // which starts 50 ms earlier with an attack of only 2 ms.
                            Percussive(rumble, 0.15f, seconds * 0.4f);
                            Signal s;
                            Signal crack = Noise(0.4f, rng);
                            HighPass(crack, 600.0f);
                            Percussive(crack, 0.002f, 0.08f);
                            Mix(s, crack, 0.4f);
                            Mix(s, rumble, 1.0f, 0.05f);
                            FadeOut(s, 1.0f);
                            return Finish(s, 0.9f);
                        }});
    bank.push_back({"Sounds/Weather/LightningCrack", "lightning striking a prop", false, [] {
                        Rng rng(320);
                        Signal s;
                        Signal crack = Noise(0.1f, rng);
                        Percussive(crack, 0.0002f, 0.012f);
                        Mix(s, crack, 1.2f);
                        // Much denser than the explosion's crackle: 900 clicks per second, about
                        // 450 over the half second, so it is heard as tearing rather than as
                        // single sparks.
                        Mix(s, Crackle(rng, 0.5f, 900.0f, 0.12f), 0.8f);
                        Signal boom = Tone(0.6f, 120.0f, 40.0f);
                        Percussive(boom, 0.002f, 0.15f);
                        Mix(s, boom, 0.6f, 0.01f);
                        Drive(s, 2.5f);
                        return Finish(s, 0.95f);
                    }});

    // ---- whooshes
    bank.push_back({"Sounds/Effects/Whoosh", "next stage, slow-motion start", false, [] {
                        Rng rng(401);
                        return Finish(Whoosh(rng, 0.6f, 300.0f, 2400.0f), 0.8f);
                    }});
    bank.push_back({"Sounds/Effects/Swing", "melee swing", false, [] {
                        Rng rng(402);
                        return Finish(Whoosh(rng, 0.25f, 500.0f, 3000.0f), 0.7f);
                    }});
    bank.push_back({"Sounds/Effects/FireWhoosh", "lightning sets a prop on fire", false, [] {
                        Rng rng(403);
                        Signal s = Whoosh(rng, 0.8f, 200.0f, 1200.0f);
                        Mix(s, Crackle(rng, 0.8f, 300.0f, 0.5f), 0.4f);
                        // Filtered after mixing, so the crackle is dulled along with the rush of
                        // air and the two sound like one fire.
                        LowPass(s, 3000.0f);
                        return Finish(s, 0.8f);
                    }});
    bank.push_back({"Sounds/Effects/TimeSlow", "slow motion begins", false, [] {
                        Rng rng(404);
                        Signal s = Tone(1.3f, 700.0f, 90.0f, Wave::Triangle);
                        // Shapes only the falling tone. The whoosh is mixed in afterwards because
                        // it already carries its own swell and would otherwise be shaped twice.
                        Swell(s, 0.2f);
                        Mix(s, Whoosh(rng, 1.3f, 150.0f, 900.0f), 0.6f);
                        return Finish(s, 0.75f);
                    }});
    bank.push_back({"Sounds/Effects/Heartbeat", "the player's health is low", false, [] {
                        Rng rng(405);
                        Signal s;
                        Mix(s, Thud(rng, 55.0f, 0.05f, 200.0f), 1.0f);
                        Mix(s, Thud(rng, 50.0f, 0.05f, 180.0f), 0.7f, 0.22f);
                        // The second beat ends at about 0.52 s, so this only adds silence. The
                        // pause is part of the sound: played back to back it beats every 0.9 s,
                        // about 67 times a minute.
                        s.resize(Samples(0.9f), 0.0f);
                        return Finish(s, 0.85f);
                    }});
    bank.push_back({"Sounds/Effects/Kick", "lightning pushes a prop away", false, [] {
                        Rng rng(406);
                        Signal s = Thud(rng, 90.0f, 0.05f, 900.0f);
                        Mix(s, Whoosh(rng, 0.35f, 400.0f, 1800.0f), 0.5f, 0.03f);
                        return Finish(s, 0.85f);
                    }});

    // ---- hits and breakage
    for (int v = 1; v <= 2; ++v)
        bank.push_back({"Sounds/Hits/Flesh" + std::to_string(v), "a character is hit", false, [v] {
                            Rng rng(500 + v);
                            // The random factor moves the pitch between 108 and 132 Hz, so the two
                            // variants differ in tone as well as in noise.
                            Signal s = Thud(rng, 120.0f * rng.Range(0.9f, 1.1f), 0.04f, 600.0f);
                            Signal squelch = Noise(0.15f, rng);
                            BandPass(squelch, 1400.0f, 700.0f, 2.5f);
                            Percussive(squelch, 0.002f, 0.04f);
                            Mix(s, squelch, 0.7f, 0.005f);
                            return Finish(s, 0.85f);
                        }});
    bank.push_back({"Sounds/Hits/Plastic", "plastic prop hit", false, [] {
                        Rng rng(510);
                        // A ping far below the noise band, 420 against 1500 Hz, gives a hollow
                        // knock instead of the metallic click made by nearby values.
                        Signal s = Click(rng, 1500.0f, 420.0f, 0.03f);
                        Mix(s, Thud(rng, 220.0f, 0.02f, 1200.0f), 0.5f);
                        return Finish(s, 0.8f);
                    }});
    bank.push_back({"Sounds/Hits/Thud", "stone or wood prop hit", false, [] {
                        Rng rng(511);
                        return Finish(Thud(rng, 100.0f, 0.06f, 400.0f), 0.85f);
                    }});
    bank.push_back({"Sounds/Hits/Metal", "metal prop hit", false, [] {
                        Rng rng(512);
                        Signal s = Metal(rng, 420.0f, 1.2f);
                        Mix(s, Click(rng, 3000.0f, 2500.0f, 0.01f), 0.5f);
                        return Finish(s, 0.8f);
                    }});
    bank.push_back({"Sounds/Hits/Glass", "glass prop shatters", false, [] {
                        Rng rng(513);
                        Signal s;
                        Signal burst = Noise(0.3f, rng);
                        HighPass(burst, 3000.0f);
                        Percussive(burst, 0.001f, 0.05f);
                        Mix(s, burst, 0.8f);
                        for (int i = 0; i < 24; ++i) {
                            // Start and end pitch are drawn separately, so some shards glide up
                            // and others down. They start within the first 0.6 s and last 0.2 s,
                            // which ends the sound by 0.8 s.
                            Signal ping = Tone(0.2f, rng.Range(2500.0f, 7000.0f), rng.Range(2500.0f, 7000.0f));
                            Percussive(ping, 0.0005f, rng.Range(0.02f, 0.08f));
                            Mix(s, ping, rng.Range(0.1f, 0.35f), rng.Range(0.0f, 0.6f));
                        }
                        return Finish(s, 0.8f);
                    }});
    bank.push_back({"Sounds/Hits/Punch", "melee impact", false, [] {
                        Rng rng(514);
                        Signal s = Thud(rng, 140.0f, 0.035f, 1500.0f);
                        // Drive comes before Finish, so it changes the character of the thud while
                        // the final peak remains 0.9.
                        Drive(s, 2.0f);
                        return Finish(s, 0.9f);
                    }});
    bank.push_back({"Sounds/Hits/BodyFall", "an enemy falls", false, [] {
                        Rng rng(515);
                        Signal s = Thud(rng, 80.0f, 0.07f, 500.0f);
                        Mix(s, Thud(rng, 95.0f, 0.04f, 700.0f), 0.5f, 0.12f);
                        return Finish(s, 0.85f);
                    }});
    bank.push_back({"Sounds/Hits/HeavyFall", "an enemy falls heavily", false, [] {
                        Rng rng(516);
                        Signal s = Thud(rng, 60.0f, 0.1f, 400.0f);
                        Mix(s, Thud(rng, 75.0f, 0.06f, 600.0f), 0.6f, 0.15f);
                        // A third, weaker thud sets this apart from BodyFall; the gains 1, 0.6 and
                        // 0.35 fall as the body settles.
                        Mix(s, Thud(rng, 85.0f, 0.04f, 700.0f), 0.35f, 0.28f);
                        return Finish(s, 0.9f);
                    }});
    bank.push_back({"Sounds/Hits/Landing", "the player lands", false, [] {
                        Rng rng(517);
                        Signal s = Thud(rng, 85.0f, 0.05f, 500.0f);
                        Signal gravel = Noise(0.2f, rng);
                        BandPass(gravel, 2500.0f, 1.0f);
                        Percussive(gravel, 0.002f, 0.05f);
                        Mix(s, gravel, 0.3f);
                        return Finish(s, 0.8f);
                    }});
    bank.push_back({"Sounds/Hits/GoreSplat", "a zombie bursts", false, [] {
                        Rng rng(518);
                        Signal s = Thud(rng, 70.0f, 0.06f, 800.0f);
                        Signal wet = Noise(0.5f, rng);
                        BandPass(wet, 900.0f, 300.0f, 3.0f);
                        Percussive(wet, 0.003f, 0.12f);
                        Mix(s, wet, 1.0f);
                        for (int i = 0; i < 5; ++i) {
                            Signal drip = Tone(0.08f, rng.Range(600.0f, 1100.0f), 250.0f);
                            Percussive(drip, 0.001f, 0.02f);
                            // The spacing is drawn anew for each drip and multiplied by its index:
                            // the first is at 0.15 s, the second at 0.2 to 0.25 s, the last at
                            // 0.35 to 0.55 s. Neighbouring drips can overlap or swap places.
                            Mix(s, drip, 0.25f, 0.15f + i * rng.Range(0.05f, 0.1f));
                        }
                        return Finish(s, 0.85f);
                    }});
    bank.push_back({"Sounds/Hits/CrateBreak", "a breakable with a coin breaks", false, [] {
                        Rng rng(519);
                        Signal s;
                        for (int i = 0; i < 6; ++i) {
                            Signal crack = Noise(0.08f, rng);
                            BandPass(crack, rng.Range(700.0f, 2200.0f), 3.0f);
                            Percussive(crack, 0.0005f, rng.Range(0.01f, 0.03f));
                            // The first crack is always at time zero, so the break is heard at
                            // once; the sixth falls between 0.1 and 0.25 s.
                            Mix(s, crack, rng.Range(0.5f, 1.0f), i * rng.Range(0.02f, 0.05f));
                        }
                        Mix(s, Thud(rng, 110.0f, 0.05f, 600.0f), 0.6f);
                        // These two bells use the same pitches as the Coin sound, 1568 then 2093
                        // Hz, so the break already hints at the coin.
                        Mix(s, Bell(1568.0f, 0.3f), 0.25f, 0.18f);
                        Mix(s, Bell(2093.0f, 0.4f), 0.25f, 0.26f);
                        return Finish(s, 0.85f);
                    }});
    bank.push_back({"Sounds/Hits/Crash", "the player is smashed", false, [] {
                        Rng rng(520);
                        Signal s = Thud(rng, 60.0f, 0.12f, 900.0f);
                        Mix(s, Metal(rng, 300.0f, 0.9f), 0.5f, 0.01f);
                        Signal debris = Noise(0.8f, rng);
                        LowPass(debris, 2500.0f, 300.0f);
                        Percussive(debris, 0.002f, 0.2f);
                        Mix(s, debris, 0.8f);
                        Drive(s, 2.0f);
                        return Finish(s, 0.9f);
                    }});

    // ---- beeps, pickups, coins, successes
    bank.push_back({"Sounds/Effects/Beep", "grenade countdown beep", false, [] {
                        Signal s = Tone(0.09f, 1800.0f, 1800.0f, Wave::Square);
                        // Softens the square wave's upper harmonics: the third, at 5400 Hz, is
                        // below the cutoff, while the fifth, at 9000 Hz, is above it.
                        LowPass(s, 6000.0f);
                        AttackRelease(s, 0.004f, 0.01f);
                        return Finish(s, 0.5f);
                    }});
    bank.push_back({"Sounds/Pickups/Pickup", "a grenade is picked up", false, [] {
                        Signal s;
                        const float notes[] = {660.0f, 880.0f, 1320.0f};
                        for (int i = 0; i < 3; ++i) {
                            Signal n = Tone(0.09f, notes[i], notes[i], Wave::Triangle);
                            AttackRelease(n, 0.003f, 0.03f);
                            // Notes last 90 ms but start 60 ms apart, so each new one enters
                            // during the 30 ms release of the one before and the rise has no gaps.
                            Mix(s, n, 1.0f, i * 0.06f);
                        }
                        return Finish(s, 0.6f);
                    }});
    bank.push_back({"Sounds/Pickups/Coin", "a pickup reaches its collector", false, [] {
                        Signal s;
                        Signal a = Tone(0.07f, 1568.0f, 1568.0f, Wave::Square);
                        LowPass(a, 5000.0f);
                        AttackRelease(a, 0.002f, 0.01f);
                        Mix(s, a, 0.6f);
                        Signal b = Tone(0.3f, 2093.0f, 2093.0f, Wave::Square);
                        LowPass(b, 5000.0f);
                        Percussive(b, 0.002f, 0.08f);
                        // The second note starts exactly when the 70 ms first note ends, and its
                        // slower decay lets it ring.
                        Mix(s, b, 0.6f, 0.07f);
                        return Finish(s, 0.55f);
                    }});
    bank.push_back({"Sounds/Pickups/SuccessDing", "a colorable prop is painted", false, [] {
                        Signal s = Bell(1046.5f, 0.9f);
                        Mix(s, Bell(1568.0f, 0.9f), 0.7f, 0.1f);
                        return Finish(s, 0.7f);
                    }});
    bank.push_back({"Sounds/Pickups/Chime", "checkpoint passed", false, [] {
                        Signal s = Bell(784.0f, 0.8f);
                        Mix(s, Bell(1174.7f, 0.8f), 0.8f, 0.12f);
                        return Finish(s, 0.65f);
                    }});
    bank.push_back({"Sounds/Pickups/JoinPop", "a painter joins", false, [] {
                        Signal s = Tone(0.1f, 300.0f, 950.0f);
                        AttackRelease(s, 0.002f, 0.04f);
                        return Finish(s, 0.7f);
                    }});
    bank.push_back({"Sounds/Pickups/Sparkle", "a zombie is washed clean", false, [] {
                        Rng rng(601);
                        Signal s;
                        for (int i = 0; i < 14; ++i) {
                            // Drawn once and used for both ends of the tone, so each sparkle holds
                            // its pitch, unlike the gliding shards of Glass.
                            const float hz = rng.Range(2000.0f, 5000.0f);
                            Signal p = Tone(0.15f, hz, hz);
                            Percussive(p, 0.001f, 0.04f);
                            // The jitter of up to 20 ms is smaller than the 40 ms step, so the
                            // sparkles keep their order and do not clump.
                            Mix(s, p, rng.Range(0.3f, 0.7f), i * 0.04f + rng.Range(0.0f, 0.02f));
                        }
                        return Finish(s, 0.55f);
                    }});

    // ---- interface
    bank.push_back({"Sounds/Ui/Click", "toggle and skin buttons", false, [] {
                        Rng rng(701);
                        Signal s = Click(rng, 3200.0f, 2000.0f, 0.006f);
                        return Finish(s, 0.6f);
                    }});
    bank.push_back({"Sounds/Ui/SoftClick", "a pop-up closes", false, [] {
                        Signal s = Tone(0.05f, 1300.0f, 1000.0f);
                        Percussive(s, 0.001f, 0.012f);
                        LowPass(s, 4000.0f);
                        return Finish(s, 0.5f);
                    }});
    bank.push_back({"Sounds/Ui/Go", "start, next, retry and menu buttons", false, [] {
                        Signal s;
                        Signal a = Tone(0.08f, 660.0f, 660.0f, Wave::Triangle);
                        AttackRelease(a, 0.003f, 0.02f);
                        Mix(s, a, 1.0f);
                        // A musical fifth above the first note (990 to 660 is 3 to 2). It enters
                        // 10 ms before that note ends, so the two are joined.
                        Signal b = Tone(0.14f, 990.0f, 990.0f, Wave::Triangle);
                        AttackRelease(b, 0.003f, 0.06f);
                        Mix(s, b, 1.0f, 0.07f);
                        return Finish(s, 0.6f);
                    }});

    // ---- footsteps
    for (int v = 1; v <= 4; ++v)
        bank.push_back({"Sounds/Footsteps/Step" + std::to_string(v), "a foot plant", false, [v] {
                            Rng rng(800 + v);
                            // Pitch and grit colour are drawn per variant, so the four steps
                            // differ enough to be alternated; the low peak of 0.5 suits a sound
                            // that is heard often.
                            Signal s = Thud(rng, rng.Range(80.0f, 110.0f), 0.025f, 700.0f);
                            Signal grit = Noise(0.12f, rng);
                            BandPass(grit, rng.Range(1800.0f, 3200.0f), 1.2f);
                            Percussive(grit, 0.003f, 0.03f);
                            Mix(s, grit, 0.35f, 0.004f);
                            return Finish(s, 0.5f);
                        }});

    // ---- zombies and voices
    for (int v = 1; v <= 4; ++v)
        bank.push_back({"Sounds/Zombies/Groan" + std::to_string(v), "a zombie groans", false, [v] {
                            Rng rng(900 + v);
                            // Drawn pitch, length and formants make the four groans differ in
                            // voice as well as in noise. The end pitch is 0.75 to 1.1 times the
                            // start, so most sink and some rise slightly.
                            const float f0 = rng.Range(70.0f, 105.0f);
                            const float seconds = rng.Range(1.1f, 1.8f);
                            Signal s = Voice(seconds, f0, f0 * rng.Range(0.75f, 1.1f), rng.Range(550.0f, 750.0f),
                                             rng.Range(900.0f, 1200.0f), 2400.0f, 0.15f, 900 + v);
                            Swell(s, rng.Range(0.3f, 0.5f));
                            Drive(s, 1.5f);
                            return Finish(s, 0.8f);
                        }});
    bank.push_back({"Sounds/Zombies/Death", "a zombie dies", false, [] {
                        Rng rng(910);
                        Signal s = Voice(1.2f, 110.0f, 45.0f, 650.0f, 1000.0f, 2300.0f, 0.3f, 910);
                        // A gurgle: the voice stutters as it falls.
                        for (size_t i = 0; i < s.size(); ++i) {
                            const float t = static_cast<float>(i) / kSampleRate;
                            // The phase grows with the square of time, so the stutter speeds up
                            // from 9 Hz at the start to about 23 Hz at 1.2 s. The factor stays
                            // between 0.2 and 1, so the voice is not cut off completely.
                            s[i] *= 0.6f + 0.4f * std::sin(6.2832f * (9.0f + 6.0f * t) * t);
                        }
                        Percussive(s, 0.05f, 0.45f);
                        Drive(s, 1.8f);
                        return Finish(s, 0.8f);
                    }});
    bank.push_back({"Sounds/Zombies/ChompScream", "an enemy is eaten", false, [] {
                        Rng rng(911);
                        Signal s = Voice(0.9f, 220.0f, 420.0f, 800.0f, 1300.0f, 2800.0f, 0.25f, 911);
                        // Done before the crunches are added, so they keep their full attack at
                        // 0.1, 0.28 and 0.46 s, while the scream itself climbs from 220 to 420 Hz.
                        Swell(s, 0.25f);
                        for (int i = 0; i < 3; ++i) {
                            Signal crunch = Noise(0.1f, rng);
                            BandPass(crunch, 1100.0f, 2.0f);
                            Percussive(crunch, 0.001f, 0.03f);
                            Mix(s, crunch, 0.6f, 0.1f + i * 0.18f);
                        }
                        return Finish(s, 0.8f);
                    }});
    // Vowels: (first formant, second formant) of "ah", "eh", "oh", "uh".
    const float vowels[4][2] = {{730.0f, 1090.0f}, {530.0f, 1840.0f}, {570.0f, 840.0f}, {640.0f, 1190.0f}};
    // Each grunt takes one vowel, with v - 1 covering the whole table. The pitch falls around f0:
    // 120 Hz gives 138 down to 102 Hz. The lambda copies the table, which is local to this
    // function.
    for (int v = 1; v <= 4; ++v)
        bank.push_back({"Sounds/Voices/Grunt" + std::to_string(v), "a short effort or pain line", false, [v, vowels] {
                            Rng rng(1000 + v);
                            const float f0 = rng.Range(105.0f, 150.0f);
                            Signal s = Voice(rng.Range(0.25f, 0.4f), f0 * 1.15f, f0 * 0.85f, vowels[v - 1][0],
                                             vowels[v - 1][1], 2500.0f, 0.2f, 1000 + v);
                            Percussive(s, 0.02f, 0.12f);
                            return Finish(s, 0.75f);
                        }});
    // Here v indexes the table directly, so the shouts use "eh", "oh" and "uh". The table has four
    // rows, so a fourth shout would need another index.
    for (int v = 1; v <= 3; ++v)
        bank.push_back({"Sounds/Voices/Shout" + std::to_string(v), "a called-out line", false, [v, vowels] {
                            Rng rng(1100 + v);
                            const float f0 = rng.Range(170.0f, 230.0f);
                            Signal s = Voice(rng.Range(0.45f, 0.65f), f0, f0 * rng.Range(0.8f, 1.25f),
                                             vowels[v][0], vowels[v][1], 2700.0f, 0.1f, 1100 + v);
                            Swell(s, 0.2f);
                            return Finish(s, 0.75f);
                        }});
    // Draws nothing at random itself; the fixed seed only feeds the breath noise inside Voice.
    bank.push_back({"Sounds/Voices/Pain", "the player is hurt", false, [] {
                        Signal s = Voice(0.45f, 190.0f, 120.0f, 700.0f, 1150.0f, 2600.0f, 0.3f, 1200);
                        Percussive(s, 0.01f, 0.15f);
                        return Finish(s, 0.75f);
                    }});
    // Each speaker of the cast has its own lines: a voice height, a roughness, and two-syllable
    // call-outs ("hey-ah", "go-oh") besides the short efforts.
    struct Speaker {
        // Used as a folder under Sounds/Voices, so each speaker has the same set of file names:
        // Call1 to Call4, Effort1 and Effort2.
        const char* name;
        float f0;     // [Hz] voice height
        float rough;  // breath and grit
        uint64_t seed;
    };
    // Seeds are 100 apart because the recipes below add up to 62 to them; closer values would make
    // two speakers share noise.
    const Speaker speakers[] = {{"Player", 165.0f, 0.12f, 1300}, {"Enemy", 105.0f, 0.35f, 1400},
                                {"SideKick", 210.0f, 0.15f, 1500}};
    // `sp` is a reference here, but the lambdas capture it by value and so hold their own Speaker,
    // which they need once this array is gone.
    for (const Speaker& sp : speakers) {
        for (int v = 1; v <= 4; ++v)
            bank.push_back({std::string("Sounds/Voices/") + sp.name + "/Call" + std::to_string(v),
                            "a spoken call-out", false, [sp, v, vowels] {
                                Rng rng(sp.seed + v);
                                const float f0 = sp.f0 * rng.Range(0.92f, 1.1f);
                                // Picks two neighbouring vowels, wrapping at the end of the table,
                                // so the syllables always differ: v = 1 gives "oh" and "uh", 2
                                // gives "uh" and "ah", 3 gives "ah" and "eh", 4 gives "eh" and
                                // "oh".
                                const int a = (v + 1) % 4, b = (v + 2) % 4;
                                // The first syllable rises from 1.1 to 1.25 times f0 and the
                                // second falls from 1.2 to 0.8, which gives the call a spoken
                                // melody. Their seeds, 10 * v and 10 * v + 1 above the speaker's,
                                // give each its own breath.
                                Signal first = Voice(rng.Range(0.16f, 0.22f), f0 * 1.1f, f0 * 1.25f, vowels[a][0],
                                                     vowels[a][1], 2600.0f, sp.rough, sp.seed + 10 * v);
                                AttackRelease(first, 0.015f, 0.05f);
                                Signal second = Voice(rng.Range(0.3f, 0.42f), f0 * 1.2f, f0 * 0.8f, vowels[b][0],
                                                      vowels[b][1], 2600.0f, sp.rough, sp.seed + 10 * v + 1);
                                Swell(second, 0.2f);
                                Signal s;
                                Mix(s, first, 1.0f, 0.0f);
                                // The length of the first syllable is random, so the start of the
                                // second is taken from its sample count plus a 30 ms pause: after
                                // 0.2 s it starts at 0.23 s.
                                Mix(s, second, 1.0f, static_cast<float>(first.size()) / kSampleRate + 0.03f);
                                return Finish(s, 0.75f);
                            }});
        for (int v = 1; v <= 2; ++v)
            bank.push_back({std::string("Sounds/Voices/") + sp.name + "/Effort" + std::to_string(v),
                            "a short effort or pain sound", false, [sp, v, vowels] {
                                Rng rng(sp.seed + 50 + v);
                                // Efforts sit below the speaker's call-outs, at 0.8 to 0.95 of the
                                // voice height, and get 0.1 more breath, so they sound strained.
                                const float f0 = sp.f0 * rng.Range(0.8f, 0.95f);
                                Signal s = Voice(rng.Range(0.22f, 0.32f), f0 * 1.2f, f0 * 0.8f, vowels[v + 1][0],
                                                 vowels[v + 1][1], 2500.0f, sp.rough + 0.1f, sp.seed + 60 + v);
                                // A quick attack and decay in place of the Swell used for calls
                                // makes this a burst of breath, not a word.
                                Percussive(s, 0.015f, 0.1f);
                                return Finish(s, 0.75f);
                            }});
    }
    // The only entry here with the loop flag set, so its end must run on into its start.
    bank.push_back({"Sounds/Effects/PaintSpray", "a prop being painted (loops)", true, [] {
                        Rng rng(1600);
                        // Stationary hiss with a slow wobble whose period divides the loop: no seam.
                        Signal s = Noise(2.0f, rng);
                        BandPass(s, 3200.0f, 1.2f);
                        // The phase is measured against the signal's own length, so exactly four
                        // wobbles fit, whatever the duration; at 2 s that is 2 Hz. The gain moves
                        // between 0.5 and 1 and is back at 0.75 where the loop restarts.
                        for (size_t i = 0; i < s.size(); ++i)
                            s[i] *= 0.75f + 0.25f * std::sin(2.0f * 3.14159265f * 4.0f * i / s.size());
                        // Normalises directly instead of calling Finish, whose fade-out would
                        // leave a dip at every repeat.
                        Normalize(s, 0.5f);
                        return s;
                    }});
    return bank;
}

}  // namespace sw::sfx
