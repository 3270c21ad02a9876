/*
 * Describes the stage music records and the player component, so that scenes can fill in clips,
 * volumes and references by name.
 */
#include "core/give_me_the_music.h"

#include "core/global_vars.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace sw {

void musicClass::Describe(TypeBuilder<musicClass>& t) {
    t.Field("clip", &musicClass::clip);
    t.Field("volume", &musicClass::volume);
}

void stageMusic::Describe(TypeBuilder<stageMusic>& t) {
    t.Field("name", &stageMusic::name);
    // A nested record, so each stage carries its own clip and volume.
    t.Field("music", &stageMusic::music);
}

void GiveMeTheMusic::EndMusic() {
    // The flag belongs to the instance and is not described, so repeated calls on one player log a
    // single warning while another player logs its own.
    if (!warned_) log::Warn("GiveMeTheMusic.EndMusic: stage music playback is not built yet");
    warned_ = true;
}

void GiveMeTheMusic::Describe(TypeBuilder<GiveMeTheMusic>& t) {
    t.Field("stageMusics", &GiveMeTheMusic::stageMusics);
    t.Field("audioSource", &GiveMeTheMusic::audioSource);
    t.Field("musicEnd", &GiveMeTheMusic::musicEnd);
    t.Field("globalVars", &GiveMeTheMusic::globalVars);
    t.Field("currentVolume", &GiveMeTheMusic::currentVolume);
    t.Field("stageMusicIndGlobal", &GiveMeTheMusic::stageMusicIndGlobal);
    t.Op("EndMusic", &GiveMeTheMusic::EndMusic);
}

}  // namespace sw
