/*
 * Simulates playback with clip lengths and cursors instead of samples. CreateClip keeps a clip's
 * description and drops its audio, Play and the one-shot calls start cursors at zero, and Step
 * moves them on and retires what has run out. Between steps no sound ends by itself, so isPlaying
 * changes only through calls. The state sits in maps keyed by handle id; setters given an unknown
 * source change nothing, and getters answer with defaults.
 */
#include "platform/audio/null_audio.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/wav_file.h"

namespace sw {

namespace {

// One run of a clip beside a source's main playback; it is kept only while it counts as playing.
struct Voice {
    ClipHandle clip;
    float cursor = 0.0f;  // [s of clip time]
};

struct Source {
    ClipHandle clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;
    Vec3 position{0, 0, 0};
    bool playing = false;
    // Position in the main clip [s of clip time], separate from the cursors of the one-shots.
    float cursor = 0.0f;
    std::vector<Voice> oneShots;
};

}  // namespace

struct NullAudio::State {
    std::unordered_map<uint32_t, ClipInfo> clips;
    std::unordered_map<uint32_t, Source> sources;
    std::vector<Voice> placed;
    // Ids count up from 1 because 0 means no handle; they are not taken from destroyed sources, so
    // a stale handle finds nothing.
    uint32_t nextClip = 1;
    uint32_t nextSource = 1;
    float listenerVolume = 1.0f;

    Source* Find(SourceHandle h) {
        auto it = sources.find(h.id);
        return it == sources.end() ? nullptr : &it->second;
    }
    const Source* Find(SourceHandle h) const {
        auto it = sources.find(h.id);
        return it == sources.end() ? nullptr : &it->second;
    }
    // An unknown clip has length 0, so a voice on it would end at the next step.
    float Duration(ClipHandle c) const {
        auto it = clips.find(c.id);
        return it == clips.end() ? 0.0f : it->second.duration;
    }
    bool Known(ClipHandle c) const { return clips.count(c.id) != 0; }
};

NullAudio::NullAudio() : state_(std::make_unique<State>()) {}
NullAudio::~NullAudio() = default;

ClipResult NullAudio::LoadClip(const std::string& path) {
    WavReadResult wav = ReadWav(path);
    if (wav.status != AudioStatus::Ok) return {wav.status, {}, wav.message};
    return CreateClip(wav.clip);
}

ClipResult NullAudio::CreateClip(const ClipData& data) {
    // The same limits as in the OpenAL backend, so unusable data fails here too.
    if (data.channels < 1 || data.channels > 2 || data.sampleRate <= 0)
        return {AudioStatus::BadFormat, {}, data.name + ": needs 1 or 2 channels and a sample rate"};
    const ClipHandle handle{state_->nextClip++};
    state_->clips[handle.id] = {data.name, data.duration(), data.sampleRate, data.channels};
    return {AudioStatus::Ok, handle, {}};
}

ClipInfo NullAudio::clipInfo(ClipHandle clip) const {
    auto it = state_->clips.find(clip.id);
    return it == state_->clips.end() ? ClipInfo{} : it->second;
}

SourceHandle NullAudio::CreateSource() {
    const SourceHandle handle{state_->nextSource++};
    state_->sources[handle.id] = Source{};
    return handle;
}

void NullAudio::DestroySource(SourceHandle source) { state_->sources.erase(source.id); }

bool NullAudio::IsValid(SourceHandle source) const { return state_->Find(source) != nullptr; }

// Changing the clip stops the main playback but leaves one-shots running. An unknown handle is
// stored as no clip, so a later Play does nothing.
void NullAudio::SetClip(SourceHandle source, ClipHandle clip) {
    Source* s = state_->Find(source);
    if (!s || s->clip == clip) return;
    s->playing = false;
    s->clip = state_->Known(clip) ? clip : ClipHandle{};
}

ClipHandle NullAudio::clip(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s ? s->clip : ClipHandle{};
}

void NullAudio::SetVolume(SourceHandle source, float volume) {
    if (Source* s = state_->Find(source)) s->volume = audio::ClampVolume(volume);
}

float NullAudio::volume(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s ? s->volume : 0.0f;
}

void NullAudio::SetPitch(SourceHandle source, float pitch) {
    if (Source* s = state_->Find(source)) s->pitch = audio::ClampPitch(pitch);
}

float NullAudio::pitch(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s ? s->pitch : 1.0f;
}

void NullAudio::SetLoop(SourceHandle source, bool loop) {
    if (Source* s = state_->Find(source)) s->loop = loop;
}

bool NullAudio::loop(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s && s->loop;
}

void NullAudio::SetSpatial(SourceHandle source, bool spatial) {
    if (Source* s = state_->Find(source)) s->spatial = spatial;
}

bool NullAudio::spatial(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s && s->spatial;
}

void NullAudio::SetPosition(SourceHandle source, const Vec3& position) {
    if (Source* s = state_->Find(source)) s->position = position;
}

Vec3 NullAudio::position(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s ? s->position : Vec3(0, 0, 0);
}

void NullAudio::Play(SourceHandle source) {
    Source* s = state_->Find(source);
    if (!s || !s->clip.valid()) return;
    s->playing = true;
    // Restarts from the beginning even when already playing.
    s->cursor = 0.0f;
}

void NullAudio::Stop(SourceHandle source) {
    Source* s = state_->Find(source);
    if (!s) return;
    s->playing = false;
    s->oneShots.clear();
}

// The volume scale is ignored because nothing is heard; repeated calls overlap as separate voices.
void NullAudio::PlayOneShot(SourceHandle source, ClipHandle clip, float) {
    Source* s = state_->Find(source);
    if (!s || !state_->Known(clip)) return;
    s->oneShots.push_back({clip, 0.0f});
}

bool NullAudio::isPlaying(SourceHandle source) const {
    const Source* s = state_->Find(source);
    return s && (s->playing || !s->oneShots.empty());
}

void NullAudio::PlayClipAt(ClipHandle clip, const Vec3&, float) {
    if (state_->Known(clip)) state_->placed.push_back({clip, 0.0f});
}

void NullAudio::SetListenerVolume(float volume) { state_->listenerVolume = audio::ClampVolume(volume); }

float NullAudio::listenerVolume() const { return state_->listenerVolume; }

void NullAudio::SetListenerPose(const Vec3&, const Quat&) {}

void NullAudio::Step(float unscaledSeconds) {
    // A negative frame time counts as zero, so cursors do not run backwards.
    const float dt = std::max(0.0f, unscaledSeconds);
    // Moves the voices on and drops those at or past their clip's end.
    auto advance = [this](std::vector<Voice>& voices, float clipSeconds) {
        std::erase_if(voices, [&](Voice& v) {
            v.cursor += clipSeconds;
            return v.cursor >= state_->Duration(v.clip);
        });
    };
    for (auto& [id, s] : state_->sources) {
        // At pitch 2, a frame of 0.1 s uses up 0.2 s of clip.
        const float clipSeconds = dt * s.pitch;
        if (s.playing) {
            const float duration = state_->Duration(s.clip);
            s.cursor += clipSeconds;
            if (s.cursor >= duration) {
                // Wrapping keeps the overshoot: a 1 s clip at 0.9 s moved on by 0.3 s continues at
                // 0.2 s. The length check keeps a zero duration out of fmod, which would give NaN.
                if (s.loop && duration > 0.0f) {
                    s.cursor = std::fmod(s.cursor, duration);
                } else if (!s.loop) {
                    s.playing = false;
                }
            }
        }
        advance(s.oneShots, clipSeconds);
    }
    // Placed sounds belong to no source and run at pitch 1.
    advance(state_->placed, dt);
}

int NullAudio::placedSoundsPlaying() const { return static_cast<int>(state_->placed.size()); }

}  // namespace sw
