/*
 * Builds a whole playable level in memory and hands out raw pointers into it, so that a test can
 * drive the game and look at its state directly. The constructor works in a fixed order: services
 * go into the world first, then the globals, the manager and the camera shake, then the player and
 * the rig, and only then are these linked and set up. A test moves things on by writing scripted
 * input or transforms and calling Frames, then reads the results through the same pointers. Those
 * pointers lead into the world and are good only while it lives.
 */
#pragma once
// A small level built in code: a gameplay manager, GlobalVars with a player record and the
// recording haptics, the player with its seven auxiliary transforms, a storm cloud and the
// camera rig with its layout, and a scripted joystick. Physics is optional (trigger tests).

#include <memory>

#include "camera/cam_follow.h"
#include "camera/cam_shake.h"
#include "game/game_types.h"
#include "core/global_vars.h"
#include "feedback/vibration_controller.h"
#include "level/game_play_manager.h"
#include "platform/animation/aim_solver.h"
#include "platform/animation/animation_install.h"
#include "platform/animation/animator.h"
#include "platform/device/device_system.h"
#include "platform/device/recording_haptics.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

namespace sw::testing {

// The record behind data is the one GlobalVars is given, so a test that writes data->grenadeCount
// changes what the game reads.
struct PlayerLevel {
    std::unique_ptr<World> world;
    ScriptedInput* script = nullptr;
    std::shared_ptr<GameDatas> data;
    GlobalVars* globals = nullptr;
    RecordingHaptics* haptics = nullptr;
    GamePlayManager* gpm = nullptr;
    PlayerController* player = nullptr;
    CamFollow* cam = nullptr;
    Camera* camera = nullptr;
    CamShake* shake = nullptr;
    Object* cloudNormal = nullptr;
    Object* cloudAngry = nullptr;
    Object* lightning = nullptr;
    ParticleEffect* rain = nullptr;

    // The defaults give a level without physics, with the player at the origin and ready to run.
    // With setup false, both Setup calls are skipped and left to the test.
    struct Options {
        bool physics = false;
        Vec3 playerStart{0, 0, 0};
        bool setup = true;  // run the player's and the camera's set-up
    };

    explicit PlayerLevel(Options o) {
        world = std::make_unique<World>();
        world->SetLayers(ShippedLayers());
        RegisterGameTypes(world->types());
        InstallAnimation(*world);
        InputService& input = InputSystem::Install(*world);
        script = &input.AddSource(std::make_unique<ScriptedInput>());
        // The same flag decides in BuildPlayer whether the player gets a body and a capsule, so
        // player->_collider can be relied on only in levels made with physics.
        if (o.physics) InstallBulletPhysics(*world);
        InstallNullRenderer(*world);  // the main camera is the render system's
        DeviceSystem::Install(*world, DeviceServices::Recording());
        // The cast finds the recorder because the recording device services were installed just
        // before. With another haptics service it would give null, and tests reading
        // haptics->events() would fail.
        haptics = dynamic_cast<RecordingHaptics*>(world->GetService<HapticsService>());

        data = std::make_shared<GameDatas>();
        data->haptic = true;
        Object* g = world->CreateObject("GlobalVars");
        // The object stays inactive while its components and asset references are put in, so
        // nothing on it starts with gameData or gameConfig still empty. The player and the rig are
        // built the same way.
        g->SetActive(false);
        globals = g->AddComponent<GlobalVars>();
        globals->gameData = AssetRef<GameDatas>("GameDatas", data);
        globals->gameConfig = AssetRef<GameConfig>("Config/GameConfig", std::make_shared<GameConfig>());
        g->AddComponent<VibrationController>();
        g->SetActive(true);

        gpm = world->CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
        shake = world->CreateObject("CamShake")->AddComponent<CamShake>();
        gpm->_camShake = shake;
        BuildPlayer(o);
        BuildRig();
        // The manager must know the player and the camera before either Setup runs, since set-up
        // may reach them through it.
        gpm->_playerController = player;
        gpm->_camFollow = cam;
        if (o.setup) {
            player->Setup();
            cam->Setup(player);
        }
    }

    void BuildPlayer(const Options& o) {
        Object* root = world->CreateObject("Character");
        root->SetActive(false);
        root->SetTag("Player");
        root->transform().SetPosition(o.playerStart);
        if (o.physics) {
            auto* body = root->AddComponent<Rigidbody>();
            // Without gravity, and with height and rotation frozen, the simulation neither drops
            // nor tips the player; a change of height has to come from code.
            body->useGravity = false;
            body->freezePositionY = true;
            body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
            auto* capsule = root->AddComponent<CapsuleCollider>();
            // With height 2 around y = 1 the capsule spans 0 to 2, so the root's position is at
            // the player's feet. The stance tests expect these same values back after standing up.
            capsule->center = Vec3{0, 1, 0};
            capsule->radius = 0.4f;
            capsule->height = 2;
        }
        root->AddComponent<Animator>();
        player = root->AddComponent<PlayerController>();
        Transform& r = root->transform();
        // Seven transforms hang directly under PlayerSetup; the marker, its offset, the spine's
        // aim target and the arrow's offset sit deeper.
        Object* setup = world->CreateObject("PlayerSetup", &r);
        Transform& s = setup->transform();
        Object* pivot = world->CreateObject("MovePivot", &s);
        Object* marker = world->CreateObject("MoveMarker", &pivot->transform());
        world->CreateObject("MoveMarkerOffset", &marker->transform());
        world->CreateObject("InputConverter", &s);
        world->CreateObject("LookPoint", &s);
        world->CreateObject("EnemyPosition", &s);
        Object* spine = world->CreateObject("SpineAim", &s);
        // The spine solver gets a target of its own here, while the right arm's is left without
        // one; a test that aims with the arm has to supply it.
        spine->AddComponent<AimSolver>()->target = &world->CreateObject("SpineAimTarget", &spine->transform())->transform();
        world->CreateObject("RightArmAim", &s)->AddComponent<AimSolver>();
        Object* arrow = world->CreateObject("ArrowPivot", &s);
        world->CreateObject("ArrowOffset", &arrow->transform());
        player->_playerSetup = &s;

        Object* cloud = world->CreateObject("StormCloud", &r);
        cloudNormal = world->CreateObject("CalmCloud", &cloud->transform());
        cloudAngry = world->CreateObject("AngryCloud", &cloud->transform());
        lightning = world->CreateObject("Lightning", &cloud->transform());
        lightning->SetActive(false);
        // Rain hangs under the angry cloud, so hiding that cloud hides the rain too.
        rain = world->CreateObject("Rain", &cloudAngry->transform())->AddComponent<ParticleEffect>();
        player->cloudNormal = cloudNormal;
        player->cloudAngry = cloudAngry;
        player->cloudLightning = lightning;
        player->rainPS = rain;
        root->SetActive(true);
    }

    // The camera sits at the end of a chain: rig, InputOffset, Follow, Carrier, Sway, Camera. Each
    // link adds its own offset to the final view, so they can be moved independently. LookAt and
    // Orbit hang beside the chain and do not carry the camera. CamFollow is added last, when the
    // whole tree is in place.
    void BuildRig() {
        Object* rig = world->CreateObject("CamRig");
        rig->SetActive(false);
        Transform& h = rig->transform();
        Object* input = world->CreateObject("InputOffset", &h);
        Object* follow = world->CreateObject("Follow", &input->transform());
        Object* carrier = world->CreateObject("Carrier", &follow->transform());
        Object* sway = world->CreateObject("Sway", &carrier->transform());
        sway->AddComponent<Animator>();
        Object* c = world->CreateObject("Camera", &sway->transform());
        c->SetTag("MainCamera");
        camera = c->AddComponent<Camera>();
        // Equal to normalCamFOV in StageCam, so applying that set-up leaves the field of view
        // where it began.
        camera->fieldOfView = 55;
        world->CreateObject("LookAt", &h);
        Object* orbit = world->CreateObject("Orbit", &h);
        world->CreateObject("OrbitZ", &orbit->transform());
        cam = rig->AddComponent<CamFollow>();
        rig->SetActive(true);
    }

    // The default stage set-up of the levels: damp 5, height 9, distance 9, pitch 40, FOV 55.
    static CamSetup StageCam() {
        CamSetup s;
        s.camDamp = 5;
        s.camHeight = 9;
        s.camDistance = 9;
        s.camRotationX = 40;
        s.changeNormalCamFOV = true;
        s.normalCamFOV = 55;
        s.LeftBound = s.RightBound = true;
        return s;
    }

    // Returns a copy, so a test can keep the position and compare it after more frames.
    Vec3 playerPos() const { return player->transform().position(); }
    void Frames(int n) { RunFrames(*world, n); }
};

}  // namespace sw::testing
