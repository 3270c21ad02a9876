/*
 * Fills the type registry with the haptic pattern enum, the clip record, the components and the
 * animation state callback, under the string names given here. The two functions are separate
 * entry points, one for haptics and one for sounds, voices and notifications.
 */
#include "feedback/feedback_types.h"

#include "feedback/animation_soun_events.h"
#include "feedback/audio_clips.h"
#include "feedback/audio_tag.h"
#include "feedback/colorable_voices.h"
#include "feedback/enemy_voices.h"
#include "feedback/local_notification_script.h"
#include "feedback/make_noise.h"
#include "feedback/play_sound.h"
#include "feedback/play_sound_script.h"
#include "feedback/player_voice.h"
#include "feedback/side_kick_voices.h"
#include "feedback/vibrate.h"
#include "feedback/vibration_controller.h"
#include "platform/animation/state_callback.h"
#include "platform/device/haptics_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterHapticTypes(TypeRegistry& types) {
    // The enum is skipped when the registry already knows it, so it is not registered twice; the
    // two components below have no such check here.
    if (!types.FindEnum(typeid(HapticPattern))) {
        std::vector<std::pair<std::string, HapticPattern>> patterns;
        // Pairs the values 0 to kHapticPatternCount - 1 with their names, so the enum must stay
        // contiguous from 0.
        for (int i = 0; i < kHapticPatternCount; ++i)
            patterns.emplace_back(HapticPatternName(static_cast<HapticPattern>(i)), static_cast<HapticPattern>(i));
        types.RegisterEnum<HapticPattern>("HapticPattern", std::move(patterns));
    }
    RegisterComponent<VibrationController>(types, "VibrationController");
    RegisterComponent<Vibrate>(types, "Vibrate");
}

void RegisterFeedbackTypes(TypeRegistry& types) {
    types.RegisterRecord<AudioClips>("AudioClips");
    RegisterComponent<AudioTag>(types, "AudioTag");
    RegisterComponent<LocalNotificationScript>(types, "LocalNotificationScript");
    RegisterComponent<MakeNoise>(types, "MakeNoise");
    RegisterComponent<PlayerVoice>(types, "PlayerVoice");
    RegisterComponent<EnemyVoices>(types, "EnemyVoices");
    RegisterComponent<SideKickVoices>(types, "SideKickVoices");
    RegisterComponent<ColorableVoices>(types, "ColorableVoices");
    RegisterComponent<AnimationSounEvents>(types, "AnimationSounEvents");
    RegisterComponent<PlaySound>(types, "PlaySound");
    // This type is a state callback rather than a component, so it goes through its own
    // registration helper.
    RegisterStateCallback<PlaySoundScript>(types, "PlaySoundScript");
}

}  // namespace sw
