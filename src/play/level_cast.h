#pragma once
// LevelCast: the shared components of the level scene that characters, weapons and props
// talk to (the player, the interface, the camera rig, the sound and voice players, the
// grenades), found once at the level start.

#include "platform/scene/ref.h"

namespace sw {

class CamFollow;
class CamShake;
class CamSlowMotionDelay;
class ColorableVoices;
class EnemyVoices;
class LevelHud;
class GiveMeTheMusic;
class GlobalVars;
class Grenade;
class LevelManager;
class Light;
class MakeNoise;
class PlayerState;
class PlayerVoice;
class SideKickVoices;
class Transform;
class X1X2GameController;

struct LevelCast {
    Ref<GlobalVars> globalVars;
    Ref<PlayerState> _playerController;
    Ref<X1X2GameController> _X1X2GameController;

    Ref<LevelHud> _gameUIManager;
    Ref<CamFollow> _camFollow;
    Ref<CamShake> _camShake;
    Ref<CamSlowMotionDelay> _camSlowMotionDelay;
    Ref<MakeNoise> _makeNoise;
    Ref<GiveMeTheMusic> _giveMeTheMusic;
    Ref<PlayerVoice> _PlayerVoice;
    Ref<EnemyVoices> _EnemyVoices;
    Ref<SideKickVoices> _SideKickVoices;
    Ref<ColorableVoices> _ColorableVoices;

    // One shared grenade for all enemies and sidekicks, one for the player.
    Ref<Grenade> _enemyGrenade;
    Ref<Grenade> _playerGrenade;

    Ref<LevelManager> _levelManager;

    Ref<Transform> rain;  // the rain effect, moved by the follow camera
    Ref<Light> sun;       // the light of "Sun"
};

}  // namespace sw
