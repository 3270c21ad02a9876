/*
 * Notes each sound request in records_ and then hands the same call on to NullAudio, whether or
 * not a record was made. The record is built first, from the getters, so it shows the source as it
 * stood before the base class acted; Stop depends on this, since it asks whether the source is
 * still playing. Step() moves the counter that stamps the records.
 */
#include "platform/audio/recording_audio.h"

namespace sw {

AudioRecord RecordingAudio::Base(AudioRecord::Kind kind, SourceHandle source, ClipHandle clip) const {
    AudioRecord r;
    r.step = steps_;
    r.kind = kind;
    r.source = source;
    r.clip = clipInfo(clip).name;
    r.volume = volume(source);
    r.pitch = pitch(source);
    r.loop = loop(source);
    r.position = position(source);
    r.listenerVolume = listenerVolume();
    return r;
}

void RecordingAudio::Play(SourceHandle source) {
    if (IsValid(source) && clip(source).valid()) records_.push_back(Base(AudioRecord::Kind::Play, source, clip(source)));
    NullAudio::Play(source);
}

void RecordingAudio::Stop(SourceHandle source) {
    if (isPlaying(source)) records_.push_back(Base(AudioRecord::Kind::Stop, source, clip(source)));
    NullAudio::Stop(source);
}

void RecordingAudio::PlayOneShot(SourceHandle source, ClipHandle clip, float volumeScale) {
    if (IsValid(source) && clipInfo(clip).sampleRate > 0) {
        AudioRecord r = Base(AudioRecord::Kind::OneShot, source, clip);
        // Base already put in the source's volume, so a source at 0.5 with a clamped scale of 0.5
        // is recorded at 0.25.
        r.volume *= audio::ClampVolume(volumeScale);
        r.loop = false;
        records_.push_back(r);
    }
    NullAudio::PlayOneShot(source, clip, volumeScale);
}

void RecordingAudio::PlayClipAt(ClipHandle clip, const Vec3& position, float volume) {
    const ClipInfo info = clipInfo(clip);
    if (info.sampleRate > 0) {
        AudioRecord r;
        r.step = steps_;
        r.kind = AudioRecord::Kind::PlayAt;
        r.clip = info.name;
        r.volume = audio::ClampVolume(volume);
        r.position = position;
        r.listenerVolume = listenerVolume();
        records_.push_back(r);
    }
    NullAudio::PlayClipAt(clip, position, volume);
}

void RecordingAudio::Step(float unscaledSeconds) {
    NullAudio::Step(unscaledSeconds);
    ++steps_;
}

}  // namespace sw
