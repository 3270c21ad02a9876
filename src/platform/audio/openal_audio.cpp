/*
 * Plays sound through an OpenAL context of its own. Each source has one OpenAL source for its
 * clip, while one-shots and placed sounds borrow voices from a shared pool that grows on demand up
 * to a limit. A voice goes from the pool to a source's one-shots or to the placed list, and Step
 * returns it once it has finished. OpenAL calls act on the current context, so methods bind theirs
 * before making any. Open creates the device and context, and the destructor takes everything down
 * in reverse.
 */
#include "platform/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>
#include <vector>

#include "platform/audio/openal_convert.h"
#include "platform/audio/source_table.h"
#include "platform/log/log.h"

namespace sw {

namespace {

// Asks the device for more voices than OpenAL Soft's default of 256 in all.
constexpr ALCint kMonoSources = 512;
constexpr ALCint kStereoSources = 64;

struct Voice {
    ALuint al = 0;
    float scale = 1.0f;  // one-shot volume scale
};

struct Source : SourceSettings {
    ALuint al = 0;  // 0 when the device had no source left for it
    std::vector<Voice> oneShots;
};

bool IsPlayingAl(ALuint source) {
    // 0 stands for a source the device could not provide, so it is never asked about.
    if (source == 0) return false;
    // Starts as stopped, so that a failed query reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Both branches set both properties, because a reused voice still has those of its last sound. An
// unplaced sound sits at the listener's own position by being relative to it at zero, so it does
// not fade.
void Place(ALuint al, bool spatial, const Vec3& position) {
    if (spatial) {
        const Vec3 p = openal::ToAl(position);
        alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(al, AL_POSITION, p.x, p.y, p.z);
    } else {
        alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

// With the clamped inverse distance model and a rolloff of 1, the gain is the reference distance
// over the distance: 6 / 12 = 0.5 at 12 m, matching the mixing backend.
void SetDistanceRange(ALuint al) {
    alSourcef(al, AL_REFERENCE_DISTANCE, audio::kReferenceDistance);
    alSourcef(al, AL_MAX_DISTANCE, audio::kMaxDistance);
    alSourcef(al, AL_ROLLOFF_FACTOR, 1.0f);
}

}  // namespace

struct OpenAlAudio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<uint32_t, ALuint> buffers;  // by clip
    SourceTable<Source> sources;
    // Idle voices, stopped and without a buffer. A voice in use is instead listed in one source's
    // one-shots or in placed, never in two lists at once, or it would be released twice.
    std::vector<ALuint> freeVoices;
    std::vector<ALuint> placed;
    // Counts the pool's voices, idle or busy; the sources' own OpenAL sources are not included. It
    // never goes down, since voices are reused and not deleted until the service ends.
    int voicesMade = 0;
    int maxVoices = 0;
    bool warnedVoices = false;
    bool warnedSources = false;

    // Several services may live at once (tests): each call makes its own context current.
    void Bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    // Returns the clip's buffer; 0 for no clip.
    ALuint BufferOf(ClipHandle h) const {
        auto it = buffers.find(h.id);
        // Attaching buffer 0 leaves an OpenAL source without a clip.
        return it == buffers.end() ? 0 : it->second;
    }

    ALuint TakeVoice() {
        if (!freeVoices.empty()) {
            const ALuint v = freeVoices.back();
            freeVoices.pop_back();
            return v;
        }
        if (voicesMade < maxVoices) {
            ALuint v = 0;
            // Clears any earlier error, so that the check below sees only the result of
            // alGenSources.
            alGetError();
            alGenSources(1, &v);
            if (alGetError() == AL_NO_ERROR) {
                ++voicesMade;
                SetDistanceRange(v);
                return v;
            }
        }
        // Reached at the limit or when the device refuses another source. A refusal is not
        // remembered, so a later call tries again, but the warning appears once per service.
        if (!warnedVoices) {
            log::Warn("audio: all " + std::to_string(voicesMade) + " voices busy; extra sounds are dropped");
            warnedVoices = true;
        }
        return 0;
    }

    void ReleaseVoice(ALuint v) {
        // Stop comes first because OpenAL rejects a buffer change on a playing source. Detaching
        // the buffer leaves the idle voice with no hold on a clip.
        alSourceStop(v);
        alSourcei(v, AL_BUFFER, 0);
        freeVoices.push_back(v);
    }

    void StartVoice(ALuint v, ALuint buffer, float gain, float pitch, bool spatial, const Vec3& position) {
        // Sets everything that varies between sounds, as the voice may come from the pool with old
        // values. The distance range is set once in TakeVoice and stays.
        alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v, AL_LOOPING, AL_FALSE);
        alSourcef(v, AL_GAIN, gain);
        alSourcef(v, AL_PITCH, pitch);
        Place(v, spatial, position);
        alSourcePlay(v);
    }

    void ReleaseOneShots(Source& s) {
        for (const Voice& v : s.oneShots) ReleaseVoice(v.al);
        s.oneShots.clear();
    }
};

OpenAlAudio::OpenResult OpenAlAudio::Open(const Options& options) {
    OpenResult result;
    // A null name asks OpenAL for the default device.
    ALCdevice* device = alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
    if (!device) {
        result.message = options.deviceName.empty() ? "no default sound device"
                                                    : "no sound device named '" + options.deviceName + "'";
        return result;
    }
    // Pairs of attribute and value, ended by the 0.
    const ALCint attributes[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        result.message = "the sound device refused a context";
        // No Impl owns the device yet, so it has to be closed here.
        alcCloseDevice(device);
        return result;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    impl->maxVoices = std::max(0, options.maxVoices);
    // The distance model and listener gain belong to the current context, so this one must be
    // bound first.
    impl->Bind();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, 1.0f);
    result.audio.reset(new OpenAlAudio(std::move(impl)));
    return result;
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudio::~OpenAlAudio() {
    Impl& m = *impl_;
    m.Bind();
    for (auto& [id, s] : m.sources) {
        // Busy one-shots, and the placed voices below, go back to the pool first, so that the
        // single loop over freeVoices deletes every voice.
        m.ReleaseOneShots(s);
        if (s.al) alDeleteSources(1, &s.al);
    }
    for (ALuint v : m.placed) m.ReleaseVoice(v);
    for (ALuint v : m.freeVoices) alDeleteSources(1, &v);
    // Buffers go after all sources, because OpenAL refuses to delete a buffer that is still
    // attached to one.
    for (auto& [id, buffer] : m.buffers) alDeleteBuffers(1, &buffer);
    // A context must not be current when it is destroyed, and the device can close only once its
    // context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
}

std::string OpenAlAudio::deviceName() const {
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

// ---- clips

ClipResult OpenAlAudio::TakeSamples(ClipHandle clip, const ClipData& data) {
    Impl& m = *impl_;
    m.Bind();
    // Clears old errors, so the one check below covers both creating the buffer and filling it.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, openal::FormatOf(data.channels), data.samples.data(),
                 static_cast<ALsizei>(data.samples.size() * sizeof(int16_t)), data.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        return {AudioStatus::DeviceError, {}, data.name + ": OpenAL refused the samples (" + std::to_string(error) + ")"};
    }
    // Stored only on success, so BufferOf gives 0 for a clip the device refused.
    m.buffers[clip.id] = buffer;
    return {AudioStatus::Ok, clip, {}};
}

// ---- sources

SourceHandle OpenAlAudio::CreateSource() {
    Impl& m = *impl_;
    m.Bind();
    Source s;
    alGetError();
    alGenSources(1, &s.al);
    if (alGetError() != AL_NO_ERROR) {
        // The source is still added to the table: it keeps its settings, and its one-shots can
        // sound through pool voices.
        s.al = 0;
        if (!m.warnedSources) {
            log::Warn("audio: the device has no more sources; new sources stay silent");
            m.warnedSources = true;
        }
    } else {
        SetDistanceRange(s.al);
        Place(s.al, false, s.position);
    }
    return m.sources.Add(std::move(s));
}

void OpenAlAudio::DestroySource(SourceHandle source) {
    Impl& m = *impl_;
    Source* s = m.sources.Find(source);
    if (!s) return;
    m.Bind();
    // One-shot voices return to the pool for others to use, while the source's own OpenAL source
    // is deleted.
    m.ReleaseOneShots(*s);
    if (s->al) {
        alSourceStop(s->al);
        alDeleteSources(1, &s->al);
    }
    m.sources.Erase(source);
}

SourceSettings* OpenAlAudio::settingsOf(SourceHandle source) { return impl_->sources.Find(source); }

void OpenAlAudio::ApplyClip(SourceHandle source) {
    Impl& m = *impl_;
    // Needs a known handle, like the other Apply, Start and Stop methods for a source: the result
    // of Find is not checked.
    const Source& s = *m.sources.Find(source);
    if (!s.al) return;
    m.Bind();
    alSourceStop(s.al);  // OpenAL cannot change the buffer of a playing source
    alSourcei(s.al, AL_BUFFER, static_cast<ALint>(m.BufferOf(s.clip)));
}

void OpenAlAudio::ApplyVolume(SourceHandle source) {
    Impl& m = *impl_;
    const Source& s = *m.sources.Find(source);
    m.Bind();
    if (s.al) alSourcef(s.al, AL_GAIN, s.volume);
    // Reaches one-shots already playing and keeps their own scale: a volume of 0.5 with a scale of
    // 0.4 gives a gain of 0.2.
    for (const Voice& v : s.oneShots) alSourcef(v.al, AL_GAIN, s.volume * v.scale);
}

void OpenAlAudio::ApplyPitch(SourceHandle source) {
    Impl& m = *impl_;
    const Source& s = *m.sources.Find(source);
    m.Bind();
    if (s.al) alSourcef(s.al, AL_PITCH, s.pitch);
    for (const Voice& v : s.oneShots) alSourcef(v.al, AL_PITCH, s.pitch);
}

void OpenAlAudio::ApplyLoop(SourceHandle source) {
    Impl& m = *impl_;
    const Source& s = *m.sources.Find(source);
    m.Bind();
    // Applies to the clip alone; StartVoice turns looping off for one-shots, which otherwise would
    // never finish and free their voice.
    if (s.al) alSourcei(s.al, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudio::ApplyPlacement(SourceHandle source) {
    Impl& m = *impl_;
    const Source& s = *m.sources.Find(source);
    m.Bind();
    if (s.al) Place(s.al, s.spatial, s.position);
    // One-shots move with their source while they sound.
    for (const Voice& v : s.oneShots) Place(v.al, s.spatial, s.position);
}

// ---- playback

void OpenAlAudio::StartClip(SourceHandle source) {
    Impl& m = *impl_;
    const Source& s = *m.sources.Find(source);
    if (!s.al) return;
    m.Bind();
    alSourceRewind(s.al);  // play from the start even when already playing
    alSourcePlay(s.al);
}

void OpenAlAudio::StopSounds(SourceHandle source) {
    Impl& m = *impl_;
    Source& s = *m.sources.Find(source);
    m.Bind();
    if (s.al) alSourceStop(s.al);
    m.ReleaseOneShots(s);
}

void OpenAlAudio::StartOneShot(SourceHandle source, ClipHandle clip, float volumeScale) {
    Impl& m = *impl_;
    Source& s = *m.sources.Find(source);
    m.Bind();
    const ALuint v = m.TakeVoice();
    // With no voice free the sound is dropped, and nothing is recorded that would need releasing.
    if (!v) return;
    m.StartVoice(v, m.BufferOf(clip), s.volume * volumeScale, s.pitch, s.spatial, s.position);
    s.oneShots.push_back({v, volumeScale});
}

bool OpenAlAudio::isPlaying(SourceHandle source) const {
    const Source* s = impl_->sources.Find(source);
    if (!s) return false;
    impl_->Bind();
    // Asks the device rather than the list, so a one-shot that has finished but awaits collection
    // in Step does not count as playing.
    if (IsPlayingAl(s->al)) return true;
    for (const Voice& v : s->oneShots)
        if (IsPlayingAl(v.al)) return true;
    return false;
}

void OpenAlAudio::StartPlaced(ClipHandle clip, const Vec3& position, float volume) {
    Impl& m = *impl_;
    m.Bind();
    const ALuint v = m.TakeVoice();
    if (!v) return;
    // Pitch 1 and placed in space. No source is linked to the voice, so its position and volume
    // stay as given here.
    m.StartVoice(v, m.BufferOf(clip), volume, 1.0f, true, position);
    m.placed.push_back(v);
}

// ---- listener

void OpenAlAudio::ApplyListenerVolume() {
    impl_->Bind();
    alListenerf(AL_GAIN, listenerVolume());
}

void OpenAlAudio::SetListenerPose(const Vec3& position, const Quat& rotation) {
    impl_->Bind();
    const Vec3 p = openal::ToAl(position);
    // OpenAL takes the orientation as two vectors, forward then up, so the rotation is applied to
    // each axis before converting to OpenAL's coordinates.
    const Vec3 at = openal::ToAl(rotation * math::kForward);
    const Vec3 up = openal::ToAl(rotation * math::kUp);
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

// ---- stepping

void OpenAlAudio::Step(float) {
    // The time is ignored, since the device plays at its own pace. Stepping only collects finished
    // voices; without it the pool would run dry once maxVoices sounds had been started.
    Impl& m = *impl_;
    m.Bind();
    for (auto& [id, s] : m.sources) {
        std::erase_if(s.oneShots, [&m](const Voice& v) {
            if (IsPlayingAl(v.al)) return false;
            m.ReleaseVoice(v.al);
            return true;
        });
    }
    // Placed sounds belong to no source, so this is where their voices return to the pool during
    // play.
    std::erase_if(m.placed, [&m](ALuint v) {
        if (IsPlayingAl(v)) return false;
        m.ReleaseVoice(v);
        return true;
    });
}

}  // namespace sw
