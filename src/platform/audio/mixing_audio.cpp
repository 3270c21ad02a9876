/*
 * Renders every playing sound into one growing mono track, using the track's own length as the
 * clock. Start calls only queue a voice and log a start entry; the samples are produced in Step,
 * which turns elapsed time into whole frames, adds each voice into the new block and then clamps
 * the sum. Voices hold an index into the list of starts, through which the end time is filled in
 * when they stop, are replaced or run out. All of it lives in State.
 */
#include "platform/audio/mixing_audio.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/audio/source_table.h"
#include "platform/audio/wav_file.h"

namespace sw {

namespace {

// Mono samples of one clip at its own rate [-1..1].
struct MixClip {
    std::vector<float> samples;
    int rate = 22050;
};

struct MixVoice {
    ClipHandle clip;
    double cursor = 0;  // [samples of the clip]
    float scale = 1;    // one-shot volume scale, or a placed sound's volume
    size_t start = 0;   // its entry in the list of starts
};

// The default start of 0 is a real index, so start may be passed to Ended only while playing is
// true.
struct MixSource : SourceSettings {
    bool playing = false;
    double cursor = 0;
    size_t start = 0;
    std::vector<MixVoice> oneShots;
};

struct PlacedVoice {
    MixVoice voice;
    Vec3 position{0, 0, 0};
};

}  // namespace

struct MixingAudio::State {
    int rate = 22050;
    SourceTable<MixSource> sources;
    std::unordered_map<uint32_t, MixClip> clips;
    std::vector<PlacedVoice> placed;
    std::vector<float> track;
    std::vector<Start> starts;
    Vec3 listener{0, 0, 0};
    double carry = 0;  // [frames] not yet mixed

    // Gain of a placed sound at position: inverse distance, clamped as the device backend does.
    float DistanceGain(const Vec3& p) const {
        // The lower clamp keeps the gain at 1 or less and the divisor away from zero. At 12 m the
        // gain is 6 / 12 = 0.5; from 500 m on it stays at 6 / 500 = 0.012.
        const float d = std::clamp(math::Length(p - listener), audio::kReferenceDistance, audio::kMaxDistance);
        return audio::kReferenceDistance / d;
    }
    // Mixed time moves only when Step appends frames, so all sounds started between two steps
    // share one start time.
    double Now() const { return static_cast<double>(track.size()) / rate; }
    size_t Started(const std::string& clip) {
        // Callers keep the index, not a pointer, because the vector may reallocate as it grows.
        // The end of -1 marks the sound as still playing.
        starts.push_back({clip, Now(), -1});
        return starts.size() - 1;
    }
    void Ended(size_t start, double at) {
        // The first end recorded wins; later calls for the same entry change nothing.
        if (start < starts.size() && starts[start].end < 0) starts[start].end = at;
    }
};

MixingAudio::MixingAudio(int sampleRate) : state_(std::make_unique<State>()) { state_->rate = sampleRate; }
MixingAudio::~MixingAudio() = default;

ClipResult MixingAudio::TakeSamples(ClipHandle clip, const ClipData& data) {
    MixClip c;
    c.rate = data.sampleRate;
    // Whole frames only: samples left over from an incomplete last frame are dropped. The channel
    // count divides here, so it must not be zero.
    const size_t frames = data.samples.size() / data.channels;
    c.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int ch = 0; ch < data.channels; ++ch) sum += data.samples[i * data.channels + ch];
        // Averages the channels and scales to [-1, 1]: a stereo frame of 16384 and 0 becomes 16384
        // / 65536 = 0.25.
        c.samples[i] = sum / (32768.0f * data.channels);
    }
    state_->clips[clip.id] = std::move(c);
    return {AudioStatus::Ok, clip, {}};
}

SourceHandle MixingAudio::CreateSource() { return state_->sources.Add(MixSource{}); }
void MixingAudio::DestroySource(SourceHandle source) {
    // StopSounds dereferences the source unchecked, hence the test. It must run before the erase,
    // while the voices' start indices still exist to be closed.
    if (state_->sources.Find(source)) StopSounds(source);
    state_->sources.Erase(source);
}
SourceSettings* MixingAudio::settingsOf(SourceHandle source) { return state_->sources.Find(source); }
void MixingAudio::ApplyClip(SourceHandle source) {
    // Needs a known handle, as do StartClip, StopSounds and StartOneShot: the result of Find is
    // not checked. One-shots play on through a change of clip.
    MixSource& s = *state_->sources.Find(source);
    if (s.playing) state_->Ended(s.start, state_->Now());
    s.playing = false;
}

void MixingAudio::StartClip(SourceHandle source) {
    MixSource& s = *state_->sources.Find(source);
    // A restart closes the running entry before s.start is overwritten with the new one, so each
    // play has its own start and end.
    if (s.playing) state_->Ended(s.start, state_->Now());
    s.playing = true;
    s.cursor = 0;
    s.start = state_->Started(clipInfo(s.clip).name);
}

void MixingAudio::StopSounds(SourceHandle source) {
    MixSource& s = *state_->sources.Find(source);
    const double now = state_->Now();
    if (s.playing) state_->Ended(s.start, now);
    for (const MixVoice& v : s.oneShots) state_->Ended(v.start, now);
    s.playing = false;
    s.oneShots.clear();
}

void MixingAudio::StartOneShot(SourceHandle source, ClipHandle clip, float volumeScale) {
    const size_t start = state_->Started(clipInfo(clip).name);
    state_->sources.Find(source)->oneShots.push_back({clip, 0, audio::ClampVolume(volumeScale), start});
}

void MixingAudio::StartPlaced(ClipHandle clip, const Vec3& position, float volume) {
    const size_t start = state_->Started(clipInfo(clip).name);
    state_->placed.push_back({{clip, 0, audio::ClampVolume(volume), start}, position});
}

bool MixingAudio::isPlaying(SourceHandle source) const {
    const MixSource* s = state_->sources.Find(source);
    return s && (s->playing || !s->oneShots.empty());
}

// The rotation is unused: a mono track has no direction, only distance.
void MixingAudio::SetListenerPose(const Vec3& position, const Quat&) { state_->listener = position; }

namespace {
// Adds one voice into out[0..n) at gain, stepping the clip by step samples per frame; returns
// false once a voice that does not loop has run past its clip's end.
bool MixInto(float* out, int n, const MixClip& clip, double& cursor, double step, float gain, bool loop) {
    const double length = static_cast<double>(clip.samples.size());
    // An empty clip ends at once even when looping, which also keeps the fmod below from dividing
    // by zero.
    if (length < 1) return false;
    for (int i = 0; i < n; ++i) {
        if (cursor >= length) {
            if (!loop) return false;
            // Keeps the overshoot so that loops do not drift: with 100 samples, a cursor of 101.5
            // continues at 1.5.
            cursor = std::fmod(cursor, length);
        }
        const size_t a = static_cast<size_t>(cursor);
        // The second sample for interpolation. After the last sample a loop blends into the first
        // one, while a single play holds the last. A cursor of 2.25 gives 0.75 of sample 2 and
        // 0.25 of sample 3.
        const size_t b = a + 1 < clip.samples.size() ? a + 1 : (loop ? 0 : a);
        const float t = static_cast<float>(cursor - static_cast<double>(a));
        out[i] += gain * (clip.samples[a] * (1 - t) + clip.samples[b] * t);
        cursor += step;
    }
    // Reports a voice that reached its end exactly on the block's last frame now, not one step
    // later.
    return loop || cursor < length;
}
}  // namespace

void MixingAudio::Step(float unscaledSeconds) {
    State& st = *state_;
    // The fraction of a frame is carried over so that no time is lost: at 22050 Hz a step of 1/60
    // s is 367.5 frames, so 367 are mixed now and 368 in the next step. Negative time counts as
    // zero.
    st.carry += std::max(0.0f, unscaledSeconds) * st.rate;
    const int n = static_cast<int>(st.carry);
    st.carry -= n;
    if (n <= 0) return;
    const size_t at = st.track.size();
    // New frames start at zero because voices are added onto them. The resize may move the buffer,
    // so the output pointer is taken afterwards.
    st.track.resize(at + n, 0.0f);
    float* out = st.track.data() + at;
    const float master = listenerVolume();
    // Voices that run out during this block are all logged as ending at the block's end, not at
    // their exact last sample.
    const double end = static_cast<double>(at + n) / st.rate;
    auto clipOf = [&](ClipHandle h) -> const MixClip* {
        auto it = st.clips.find(h.id);
        return it == st.clips.end() ? nullptr : &it->second;
    };
    for (auto& entry : st.sources) {
        auto& s = entry.second;  // a plain reference: lambdas may not capture a structured binding
        const float gain = master * s.volume * (s.spatial ? st.DistanceGain(s.position) : 1.0f);
        if (s.playing) {
            const MixClip* c = clipOf(s.clip);
            // The cursor advances by pitch times the ratio of rates: a 44100 Hz clip at pitch 1 on
            // a 22050 Hz track moves 2 samples per frame. A source whose clip has no samples here
            // stops.
            s.playing = c && MixInto(out, n, *c, s.cursor, s.pitch * c->rate / st.rate, gain, s.loop);
            if (!s.playing) st.Ended(s.start, end);
        }
        std::erase_if(s.oneShots, [&](MixVoice& v) {
            const MixClip* c = clipOf(v.clip);
            const bool done = !c || !MixInto(out, n, *c, v.cursor, s.pitch * c->rate / st.rate, gain * v.scale, false);
            if (done) st.Ended(v.start, end);
            return done;
        });
    }
    // Placed sounds have no source, so their volume is fixed and their pitch is 1, but the
    // distance is measured again each step from the current listener.
    std::erase_if(st.placed, [&](PlacedVoice& p) {
        const MixClip* c = clipOf(p.voice.clip);
        const float gain = master * p.voice.scale * st.DistanceGain(p.position);
        const bool done = !c || !MixInto(out, n, *c, p.voice.cursor, static_cast<double>(c->rate) / st.rate, gain, false);
        if (done) st.Ended(p.voice.start, end);
        return done;
    });
    // Clamped only after all voices are added, so loud sounds can still cancel each other. It also
    // keeps the values in the range WriteTo converts.
    for (int i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

const std::vector<float>& MixingAudio::track() const { return state_->track; }
int MixingAudio::sampleRate() const { return state_->rate; }
const std::vector<MixingAudio::Start>& MixingAudio::starts() const { return state_->starts; }

bool MixingAudio::WriteTo(const std::string& path) const {
    ClipData data;
    data.name = path;
    data.sampleRate = state_->rate;
    data.channels = 1;
    data.samples.reserve(state_->track.size());
    // Scaling by 32767 keeps 1.0 within int16_t, whose largest value is 32767.
    for (float v : state_->track) data.samples.push_back(static_cast<int16_t>(std::lround(v * 32767.0f)));
    return WriteWav(path, data);
}

}  // namespace sw
