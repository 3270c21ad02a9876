/*
 * Tracks which sounds would still be playing by moving a cursor, in seconds of clip time, through
 * each clip's length. Start calls put the cursor at zero, Step advances it and drops what has
 * reached its end, and isPlaying reads what is left. No samples are touched, and volume and
 * position have no effect on the timing.
 */
#include "platform/audio/null_audio.h"

#include <cmath>
#include <vector>

#include "platform/audio/source_table.h"

namespace sw {

namespace {

struct Voice {
    ClipHandle clip;
    float cursor = 0.0f;  // [s of clip time]
};

struct Source : SourceSettings {
    bool playing = false;
    float cursor = 0.0f;
    std::vector<Voice> oneShots;
};

}  // namespace

struct NullAudio::State {
    SourceTable<Source> sources;
    std::vector<Voice> placed;
};

NullAudio::NullAudio() : state_(std::make_unique<State>()) {}
NullAudio::~NullAudio() = default;

// ---- sources

SourceHandle NullAudio::CreateSource() { return state_->sources.Add(Source{}); }

void NullAudio::DestroySource(SourceHandle source) { state_->sources.Erase(source); }

SourceSettings* NullAudio::settingsOf(SourceHandle source) { return state_->sources.Find(source); }

// One-shots keep running. The old cursor may stay, since StartClip resets it.
void NullAudio::ApplyClip(SourceHandle source) { state_->sources.Find(source)->playing = false; }

// ---- playback

void NullAudio::StartClip(SourceHandle source) {
    Source& s = *state_->sources.Find(source);
    s.playing = true;
    s.cursor = 0.0f;
}

void NullAudio::StopSounds(SourceHandle source) {
    Source& s = *state_->sources.Find(source);
    s.playing = false;
    s.oneShots.clear();
}

void NullAudio::StartOneShot(SourceHandle source, ClipHandle clip, float) {
    state_->sources.Find(source)->oneShots.push_back({clip, 0.0f});
}

bool NullAudio::isPlaying(SourceHandle source) const {
    const Source* s = state_->sources.Find(source);
    return s && (s->playing || !s->oneShots.empty());
}

void NullAudio::StartPlaced(ClipHandle clip, const Vec3&, float) { state_->placed.push_back({clip, 0.0f}); }

void NullAudio::SetListenerPose(const Vec3&, const Quat&) {}

// ---- stepping

void NullAudio::Step(float unscaledSeconds) {
    // Negative time counts as zero, so cursors never run backwards.
    const float dt = std::max(0.0f, unscaledSeconds);
    auto advance = [this](std::vector<Voice>& voices, float clipSeconds) {
        std::erase_if(voices, [&](Voice& v) {
            v.cursor += clipSeconds;
            // A clip of length 0 is dropped at the next step, even one of zero time.
            return v.cursor >= clipDuration(v.clip);
        });
    };
    for (auto& [id, s] : state_->sources) {
        // Pitch scales how fast clip time passes: 0.1 s at pitch 2 uses up 0.2 s of the clip, for
        // the source's one-shots as well.
        const float clipSeconds = dt * s.pitch;
        if (s.playing) {
            const float duration = clipDuration(s.clip);
            s.cursor += clipSeconds;
            if (s.cursor >= duration) {
                // The length test avoids fmod by zero, which would make the cursor NaN. A looping
                // clip of length 0 simply stays playing.
                if (s.loop && duration > 0.0f) {
                    // Keeps the overshoot, also across several rounds: a cursor of 2.3 s in a 1 s
                    // clip becomes 0.3 s.
                    s.cursor = std::fmod(s.cursor, duration);
                } else if (!s.loop) {
                    s.playing = false;
                }
            }
        }
        advance(s.oneShots, clipSeconds);
    }
    // Placed sounds have no pitch, so their clip time is real time.
    advance(state_->placed, dt);
}

int NullAudio::placedSoundsPlaying() const { return static_cast<int>(state_->placed.size()); }

}  // namespace sw
