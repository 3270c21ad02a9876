#pragma once
// The audio service: clips, sources and the listener.
//
// A source holds a clip, a volume [0..1], a pitch [0.01..3], a loop flag, and
// whether it is placed in space (spatial) at a world position; sources are 2D
// (heard at full volume wherever the listener is) unless made spatial. Play()
// restarts the source's clip from its start; PlayOneShot() lays a clip over the
// source without changing its clip (several may overlap; they follow the
// source's volume and pitch); isPlaying is true while the clip or any one-shot
// of the source is heard; Stop() ends both. Setting a different clip stops the
// source. PlayClipAt() plays a clip once at a world position with a volume, on
// no source. The listener volume scales everything [0..1].
//
// Backends: OpenAlAudio (OpenAL Soft), NullAudio (no device: plays nothing but
// keeps every setting and times playback from the clip lengths, so is-playing
// behaves as with a device) and RecordingAudio (NullAudio that lists what was
// played, for tests). A contract suite runs against all three. OpenAlAudio and
// NullAudio keep their settings through one SourceKeepingAudio.
// Frame stage: components set sources during the frame; Step() runs in the
// world's Present step with the unscaled frame time (sound does not slow with
// the time scale; the game lowers pitch itself).
// Limits: 16-bit PCM internally (WAV files of 8/16/24/32-bit PCM and 32-bit float
// are converted); stereo clips play unplaced.

#include <string>
#include <string_view>

#include "platform/audio/audio_types.h"

namespace sw {

class AudioService {
public:
    virtual ~AudioService() = default;

    // Returns the backend's name ("openal", "null", "recording").
    virtual std::string_view backendName() const = 0;
    // Tells whether the backend wants the spatial sources and the listener placed every
    // frame; one that makes no sound does not, and its positions are those given at play.
    virtual bool followsPoses() const { return true; }

    // ---- clips
    // Reads a WAV file; the clip's name is the path.
    virtual ClipResult LoadClip(const std::string& path) = 0;
    // Makes a clip from samples in memory.
    virtual ClipResult CreateClip(const ClipData& data) = 0;
    // Returns what the service knows of a clip.
    virtual ClipInfo clipInfo(ClipHandle clip) const = 0;

    // ---- sources
    // Creates a source: no clip, volume 1, pitch 1, no loop, 2D at the origin.
    virtual SourceHandle CreateSource() = 0;
    // Stops and forgets a source; later calls with its handle are ignored.
    virtual void DestroySource(SourceHandle source) = 0;
    // Returns true while the handle names a live source.
    virtual bool IsValid(SourceHandle source) const = 0;

    // Sets the source's clip; a different clip stops the source first.
    virtual void SetClip(SourceHandle source, ClipHandle clip) = 0;
    virtual ClipHandle clip(SourceHandle source) const = 0;
    // Sets the volume [0..1, clamped]; playing sounds of the source follow at once.
    virtual void SetVolume(SourceHandle source, float volume) = 0;
    virtual float volume(SourceHandle source) const = 0;
    // Sets the pitch [0.01..3, clamped]; 0.5 plays at half speed, an octave lower.
    virtual void SetPitch(SourceHandle source, float pitch) = 0;
    virtual float pitch(SourceHandle source) const = 0;
    // Sets whether the source's clip repeats.
    virtual void SetLoop(SourceHandle source, bool loop) = 0;
    virtual bool loop(SourceHandle source) const = 0;
    // Places the source in space (true) or plays it unplaced (false, the default).
    virtual void SetSpatial(SourceHandle source, bool spatial) = 0;
    virtual bool spatial(SourceHandle source) const = 0;
    // Sets the source's world position [m] (heard only when spatial).
    virtual void SetPosition(SourceHandle source, const Vec3& position) = 0;
    virtual Vec3 position(SourceHandle source) const = 0;

    // Plays the source's clip from its start; nothing without a clip.
    virtual void Play(SourceHandle source) = 0;
    // Stops the source's clip and its one-shots.
    virtual void Stop(SourceHandle source) = 0;
    // Plays a clip once over the source, scaled by volumeScale [0..1].
    virtual void PlayOneShot(SourceHandle source, ClipHandle clip, float volumeScale = 1.0f) = 0;
    // Returns true while the source's clip or one of its one-shots plays.
    virtual bool isPlaying(SourceHandle source) const = 0;

    // Plays a clip once at a world position [m] with a volume [0..1].
    virtual void PlayClipAt(ClipHandle clip, const Vec3& position, float volume) = 0;

    // ---- listener
    // Sets the global volume [0..1, clamped] that scales every sound.
    virtual void SetListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;
    // Sets where the listener is and where it faces (usually the main camera).
    virtual void SetListenerPose(const Vec3& position, const Quat& rotation) = 0;

    // ---- stepping
    // Advances playback bookkeeping by the unscaled frame time [s]; frees finished voices.
    virtual void Step(float unscaledSeconds) = 0;
};

}  // namespace sw
