#include "platform/audio/null_audio.h"

#include <cmath>
#include <unordered_map>
#include <vector>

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
    std::unordered_map<uint32_t, Source> sources;
    std::vector<Voice> placed;
    uint32_t nextSource = 1;

    Source* Find(SourceHandle h) {
        auto it = sources.find(h.id);
        return it == sources.end() ? nullptr : &it->second;
    }
    const Source* Find(SourceHandle h) const {
        auto it = sources.find(h.id);
        return it == sources.end() ? nullptr : &it->second;
    }
};

NullAudio::NullAudio() : state_(std::make_unique<State>()) {}
NullAudio::~NullAudio() = default;

// ---- sources

SourceHandle NullAudio::CreateSource() {
    const SourceHandle handle{state_->nextSource++};
    state_->sources[handle.id] = Source{};
    return handle;
}

void NullAudio::DestroySource(SourceHandle source) { state_->sources.erase(source.id); }

SourceSettings* NullAudio::settingsOf(SourceHandle source) { return state_->Find(source); }

void NullAudio::ApplyClip(SourceHandle source) { state_->Find(source)->playing = false; }

// ---- playback

void NullAudio::StartClip(SourceHandle source) {
    Source& s = *state_->Find(source);
    s.playing = true;
    s.cursor = 0.0f;
}

void NullAudio::StopSounds(SourceHandle source) {
    Source& s = *state_->Find(source);
    s.playing = false;
    s.oneShots.clear();
}

void NullAudio::StartOneShot(SourceHandle source, ClipHandle clip, float) {
    state_->Find(source)->oneShots.push_back({clip, 0.0f});
}

bool NullAudio::isPlaying(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s && (s->playing || !s->oneShots.empty());
}

void NullAudio::StartPlaced(ClipHandle clip, const Vec3&, float) { state_->placed.push_back({clip, 0.0f}); }

void NullAudio::SetListenerPose(const Vec3&, const Quat&) {}

// ---- stepping

void NullAudio::Step(float unscaledSeconds) {
    const float dt = std::max(0.0f, unscaledSeconds);
    auto advance = [this](std::vector<Voice>& voices, float clipSeconds) {
        std::erase_if(voices, [&](Voice& v) {
            v.cursor += clipSeconds;
            return v.cursor >= clipDuration(v.clip);
        });
    };
    for (auto& [id, s] : state_->sources) {
        const float clipSeconds = dt * s.pitch;
        if (s.playing) {
            const float duration = clipDuration(s.clip);
            s.cursor += clipSeconds;
            if (s.cursor >= duration) {
                if (s.loop && duration > 0.0f) {
                    s.cursor = std::fmod(s.cursor, duration);
                } else if (!s.loop) {
                    s.playing = false;
                }
            }
        }
        advance(s.oneShots, clipSeconds);
    }
    advance(state_->placed, dt);
}

int NullAudio::placedSoundsPlaying() const { return static_cast<int>(state_->placed.size()); }

}  // namespace sw
