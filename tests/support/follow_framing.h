#pragma once
// Where the level camera shows the player: whether the follow camera holds the view (not a
// still camera, a cut scene, FPS mode or the UFO game, and not the first second after a
// still camera while the camera flies back), and the player's feet and head in viewport
// units. The box a player must stay in is [0.1, 0.9] on both axes.

#include <algorithm>
#include <cstdio>
#include <string>

#include "camera/cam_follow.h"
#include "level/game_play_manager.h"
#include "minigame/x1x2_game_controller.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace sw::testing {

inline constexpr float kFramingLow = 0.1f;
inline constexpr float kFramingHigh = 0.9f;
inline constexpr float kFigureHeight = 1.8f;  // [m] feet to the top of the head
// The flight back from a still camera: five time constants of the usual damping (5 /s).
inline constexpr double kReturnSeconds = 1.0;

struct FollowFraming {
    bool level = false;   // a level with its player and camera is loaded
    bool holds = false;   // the follow camera holds the view
    Vec3 feet{0, 0, 0};   // viewport x, y; z depth [m]
    Vec3 head{0, 0, 0};

    // Returns whether both points lie in the box.
    bool Inside() const {
        auto in = [](const Vec3& v) {
            return v.z > 0 && v.x >= kFramingLow && v.x <= kFramingHigh && v.y >= kFramingLow && v.y <= kFramingHigh;
        };
        return in(feet) && in(head);
    }
    std::string Describe() const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "feet (%.3f, %.3f) head (%.3f, %.3f)", feet.x, feet.y, head.x, head.y);
        return buf;
    }
};

// Watches the follow camera frame by frame: it remembers when a still camera or a cut
// scene last held the view, so the flight back counts as neither.
class FollowFramingProbe {
public:
    // Looks at the world after a frame and returns what the camera shows of the player.
    FollowFraming Look(World& world) {
        FollowFraming f;
        auto* gpm = world.FindObjectOfType<GamePlayManager>();
        if (!gpm || gpm != gpm_) gpm_ = gpm, otherSince_ = -1e9;  // a new level
        auto* player = gpm ? dynamic_cast<PlayerController*>(gpm->_playerController.get()) : nullptr;
        CamFollow* cam = gpm ? gpm->_camFollow.get() : nullptr;
        if (!player || !cam || !cam->_camera || !player->run) {
            if (player && !player->run) otherSince_ = world.clock().time();
            return f;
        }
        f.level = true;
        const double now = world.clock().time();
        const X1X2GameController* ufo = world.FindObjectOfType<X1X2GameController>();
        const bool other = cam->_stillCam || player->fpsMode || (ufo && ufo->run) ||
                           Camera::Main(world) != cam->_camera.get();
        if (other) otherSince_ = now;
        f.holds = !other && cam->start && now - otherSince_ >= kReturnSeconds;
        const Vec3 p = player->transform().position();
        f.feet = cam->_camera->WorldToViewportPoint(p);
        f.head = cam->_camera->WorldToViewportPoint(p + Vec3{0, kFigureHeight, 0});
        return f;
    }

private:
    const GamePlayManager* gpm_ = nullptr;
    double otherSince_ = -1e9;  // [s, scaled] when another view last held the screen
};

}  // namespace sw::testing
