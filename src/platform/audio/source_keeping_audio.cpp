/*
 * Setters look up the source's record through settingsOf, store the new value there and then call
 * the matching Apply hook, so a hook can read the value from the record. Playback calls check the
 * handles first and reach the backend's Start and Stop hooks only when those checks pass. A clip
 * counts as known once CreateClip has entered it in clips_, and nothing here removes it again. A
 * handle that names no live source makes setters and playback do nothing, while getters answer
 * with a fixed default.
 */
#include "platform/audio/source_keeping_audio.h"

#include "platform/audio/wav_file.h"

namespace sw {

// ---- clips

ClipResult SourceKeepingAudio::LoadClip(const std::string& path) {
    WavReadResult wav = ReadWav(path);
    // A failed read keeps its own status and message, and no clip number is touched.
    if (wav.status != AudioStatus::Ok) return {wav.status, {}, wav.message};
    return CreateClip(wav.clip);
}

ClipResult SourceKeepingAudio::CreateClip(const ClipData& data) {
    if (data.channels < 1 || data.channels > 2 || data.sampleRate <= 0)
        return {AudioStatus::BadFormat, {}, data.name + ": needs 1 or 2 channels and a sample rate"};
    // The number is only provisional until the backend accepts the samples. If TakeSamples refuses
    // clip 3, nextClip_ stays at 3 and the next clip gets that number.
    const ClipHandle handle{nextClip_};
    ClipResult taken = TakeSamples(handle, data);
    if (taken.status != AudioStatus::Ok) return taken;
    ++nextClip_;
    clips_[handle.id] = {data.name, data.duration(), data.sampleRate, data.channels};
    return {AudioStatus::Ok, handle, {}};
}

ClipInfo SourceKeepingAudio::clipInfo(ClipHandle clip) const {
    auto it = clips_.find(clip.id);
    return it == clips_.end() ? ClipInfo{} : it->second;
}

bool SourceKeepingAudio::knowsClip(ClipHandle clip) const { return clips_.count(clip.id) != 0; }

float SourceKeepingAudio::clipDuration(ClipHandle clip) const {
    auto it = clips_.find(clip.id);
    return it == clips_.end() ? 0.0f : it->second.duration;
}

ClipResult SourceKeepingAudio::TakeSamples(ClipHandle clip, const ClipData&) { return {AudioStatus::Ok, clip, {}}; }

// ---- source settings

const SourceSettings* SourceKeepingAudio::settingsOf(SourceHandle source) const {
    // The cast picks the virtual non-const overload, so a backend writes a single lookup. Without
    // it this function would call itself without end.
    return const_cast<SourceKeepingAudio*>(this)->settingsOf(source);
}

bool SourceKeepingAudio::IsValid(SourceHandle source) const { return settingsOf(source) != nullptr; }

void SourceKeepingAudio::SetClip(SourceHandle source, ClipHandle clip) {
    SourceSettings* s = settingsOf(source);
    // Setting the same clip again returns before ApplyClip, so the device is not disturbed. An
    // unknown clip is stored as none: a source on clip 2 that is given an unknown 9 ends up with
    // no clip, and ApplyClip still runs.
    if (!s || s->clip == clip) return;
    s->clip = knowsClip(clip) ? clip : ClipHandle{};
    ApplyClip(source);
}

ClipHandle SourceKeepingAudio::clip(SourceHandle source) const {
    const SourceSettings* s = settingsOf(source);
    return s ? s->clip : ClipHandle{};
}

void SourceKeepingAudio::SetVolume(SourceHandle source, float volume) {
    SourceSettings* s = settingsOf(source);
    if (!s) return;
    s->volume = audio::ClampVolume(volume);
    ApplyVolume(source);
}

float SourceKeepingAudio::volume(SourceHandle source) const {
    const SourceSettings* s = settingsOf(source);
    return s ? s->volume : 0.0f;
}

void SourceKeepingAudio::SetPitch(SourceHandle source, float pitch) {
    SourceSettings* s = settingsOf(source);
    if (!s) return;
    s->pitch = audio::ClampPitch(pitch);
    ApplyPitch(source);
}

float SourceKeepingAudio::pitch(SourceHandle source) const {
    const SourceSettings* s = settingsOf(source);
    return s ? s->pitch : 1.0f;
}

void SourceKeepingAudio::SetLoop(SourceHandle source, bool loop) {
    SourceSettings* s = settingsOf(source);
    if (!s) return;
    s->loop = loop;
    ApplyLoop(source);
}

bool SourceKeepingAudio::loop(SourceHandle source) const {
    const SourceSettings* s = settingsOf(source);
    return s && s->loop;
}

void SourceKeepingAudio::SetSpatial(SourceHandle source, bool spatial) {
    SourceSettings* s = settingsOf(source);
    if (!s) return;
    s->spatial = spatial;
    ApplyPlacement(source);
}

bool SourceKeepingAudio::spatial(SourceHandle source) const {
    const SourceSettings* s = settingsOf(source);
    return s && s->spatial;
}

void SourceKeepingAudio::SetPosition(SourceHandle source, const Vec3& position) {
    SourceSettings* s = settingsOf(source);
    if (!s) return;
    s->position = position;
    // A 2D source only remembers the position. SetSpatial calls ApplyPlacement later, which then
    // finds the latest position in the record.
    if (s->spatial) ApplyPlacement(source);
}

Vec3 SourceKeepingAudio::position(SourceHandle source) const {
    const SourceSettings* s = settingsOf(source);
    return s ? s->position : Vec3(0, 0, 0);
}

void SourceKeepingAudio::ApplyClip(SourceHandle) {}
void SourceKeepingAudio::ApplyVolume(SourceHandle) {}
void SourceKeepingAudio::ApplyPitch(SourceHandle) {}
void SourceKeepingAudio::ApplyLoop(SourceHandle) {}
void SourceKeepingAudio::ApplyPlacement(SourceHandle) {}
void SourceKeepingAudio::ApplyListenerVolume() {}

// ---- playback

void SourceKeepingAudio::Play(SourceHandle source) {
    const SourceSettings* s = settingsOf(source);
    // Checking for a non-empty handle is enough, because SetClip stores only known clips.
    if (s && s->clip.valid()) StartClip(source);
}

void SourceKeepingAudio::Stop(SourceHandle source) {
    if (settingsOf(source)) StopSounds(source);
}

void SourceKeepingAudio::PlayOneShot(SourceHandle source, ClipHandle clip, float volumeScale) {
    // Only the scale is clamped here. The source's own volume is left for the backend to multiply
    // in.
    if (settingsOf(source) && knowsClip(clip)) StartOneShot(source, clip, audio::ClampVolume(volumeScale));
}

void SourceKeepingAudio::PlayClipAt(ClipHandle clip, const Vec3& position, float volume) {
    if (knowsClip(clip)) StartPlaced(clip, position, audio::ClampVolume(volume));
}

// ---- listener

void SourceKeepingAudio::SetListenerVolume(float volume) {
    // Stored before the hook runs, so a backend that asks listenerVolume() inside it gets the new
    // value.
    listenerVolume_ = audio::ClampVolume(volume);
    ApplyListenerVolume();
}

float SourceKeepingAudio::listenerVolume() const { return listenerVolume_; }

}  // namespace sw
