#pragma once
// A sound source on an object: its clip (a resource path), volume, pitch and
// loop flag, authored or set by code; Play/Stop, one-shots laid over it, and
// whether it is playing. It plays through the world's AudioService (looked up
// when the component is created; without one it keeps its settings and never
// plays). A spatial source follows its object's world position, updated by the
// AudioSystem in Present. Disabling or deactivating it stops it; enabling it
// plays its clip when playOnEnable is set.
// Settings read back what the service heard: volume clamped to [0, 1], pitch to
// [0.01, 3]. Authored fields: clip, volume, pitch, loop, playOnEnable, spatial.

#include <string>

#include "platform/audio/audio_types.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class AudioService;
class ClipLibrary;

class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    // Sets the clip by resource path ("" for none); a different clip stops the source.
    void SetClip(const std::string& path);
    // Returns the clip's resource path ("" for none).
    const std::string& clip() const { return clip_; }
    // Sets the volume [0..1, clamped].
    void SetVolume(float volume);
    float volume() const { return volume_; }
    // Sets the pitch [0.01..3, clamped].
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    // Places the sound at the object's position (true) or plays it unplaced (false).
    void SetSpatial(bool spatial);
    bool spatial() const { return spatial_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool playOnEnable() const { return playOnEnable_; }

    // Plays the clip from its start; nothing while inactive or disabled, or without a clip.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays a clip (resource path) once over this source, scaled by volumeScale [0..1].
    void PlayOneShot(const std::string& path, float volumeScale = 1.0f);
    // Returns true while the clip or a one-shot plays.
    bool isPlaying() const;

    // Returns the service's source (none without an audio service).
    SourceHandle handle() const { return source_; }
    // Moves the service's source to the object's position (called by AudioSystem).
    void SyncPosition();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    AudioService* service() const;
    ClipHandle Resolve(const std::string& path) const;
    void ApplyAll();

    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool spatial_ = false;

    SourceHandle source_;
};

}  // namespace sw
