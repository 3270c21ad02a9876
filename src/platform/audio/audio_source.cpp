/*
 * Holds a sound's settings in plain fields and mirrors them to a source that lives in the world's
 * AudioService. The setters here update the field first and the service second, so reads work with
 * or without a service. OnCreated must run before anything can be heard: it obtains source_, whose
 * validity gates the other calls, and pushes the fields in one go. OnDestroyed gives the source
 * back and closes that gate again.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_);
    t.Field("volume", &AudioSource::volume_);
    t.Field("pitch", &AudioSource::pitch_);
    t.Field("loop", &AudioSource::loop_);
    t.Field("playOnEnable", &AudioSource::playOnEnable_);
    t.Field("spatial", &AudioSource::spatial_);
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
}

// Null before OnCreated and after OnDestroyed, so one check in the callers covers both a missing
// source and a missing service.
AudioService* AudioSource::service() const { return source_.valid() ? world().GetService<AudioService>() : nullptr; }

ClipHandle AudioSource::Resolve(const std::string& path) const {
    ClipLibrary* library = world().GetService<ClipLibrary>();
    return library ? library->Get(path).clip : ClipHandle{};
}

void AudioSource::ApplyAll() {
    // Authored values have not passed through the setters; an authored pitch of 5 becomes 3 here,
    // even without a service.
    volume_ = audio::ClampVolume(volume_);
    pitch_ = audio::ClampPitch(pitch_);
    AudioService* audio = service();
    if (!audio) return;
    audio->SetClip(source_, Resolve(clip_));
    audio->SetVolume(source_, volume_);
    audio->SetPitch(source_, pitch_);
    audio->SetLoop(source_, loop_);
    audio->SetSpatial(source_, spatial_);
    SyncPosition();
}

void AudioSource::OnCreated() {
    // Asks the world directly, because service() gives null until source_ is valid.
    if (AudioService* audio = world().GetService<AudioService>()) source_ = audio->CreateSource();
    ApplyAll();  // the authored fields
}

void AudioSource::OnEnabled() {
    if (playOnEnable_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
    if (AudioService* audio = service()) audio->DestroySource(source_);
    source_ = {};
}

void AudioSource::SetClip(const std::string& path) {
    // Setting the same path again leaves a playing clip undisturbed.
    if (path == clip_) return;
    clip_ = path;
    if (AudioService* audio = service()) audio->SetClip(source_, Resolve(clip_));
}

void AudioSource::SetVolume(float volume) {
    volume_ = audio::ClampVolume(volume);
    if (AudioService* audio = service()) audio->SetVolume(source_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = audio::ClampPitch(pitch);
    if (AudioService* audio = service()) audio->SetPitch(source_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioService* audio = service()) audio->SetLoop(source_, loop_);
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    if (AudioService* audio = service()) {
        audio->SetSpatial(source_, spatial_);
        SyncPosition();
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    if (AudioService* audio = service()) {
        // The object may have moved since the last Present; without this the sound would start at
        // the old place.
        SyncPosition();
        audio->Play(source_);
    }
}

void AudioSource::Stop() {
    // Not gated on being enabled, unlike Play, since OnDisabled calls it.
    if (AudioService* audio = service()) audio->Stop(source_);
}

void AudioSource::PlayOneShot(const std::string& path, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    if (AudioService* audio = service()) {
        SyncPosition();
        audio->PlayOneShot(source_, Resolve(path), volumeScale);
    }
}

bool AudioSource::isPlaying() const {
    AudioService* audio = service();
    return audio && audio->isPlaying(source_);
}

void AudioSource::SyncPosition() {
    if (!spatial_) return;
    if (AudioService* audio = service()) audio->SetPosition(source_, transform().position());
}

}  // namespace sw
