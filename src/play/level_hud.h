#pragma once
// LevelHud: what characters, pickups and the player tell the level's interface (counters
// changed, a head shot, pause, the level lost, the player has moved). GameUIManager
// implements it; the level's cast holds it as `_gameUIManager`.

#include "platform/scene/component.h"

namespace sw {

class Object;
class Transform;
class UiRect;

// The interface elements the off-screen indicators move and show; any may be missing.
struct IndicatorElements {
    Transform* zombieIndicatorHolder = nullptr;  // parent of the pooled zombie arrows
    UiRect* zombieIndicatorDownLeftLimit = nullptr;  // the two corners of the box the arrows stay in
    UiRect* zombieIndicatorUpRightLimit = nullptr;
    UiRect* ammoIndicator = nullptr;
    UiRect* ammoIndicatorIcon = nullptr;
    UiRect* checkPointIndicator = nullptr;
    UiRect* checkPointIndicatorIcon = nullptr;
    UiRect* enemyGrenadeIndicator = nullptr;
    UiRect* colorableIndicator = nullptr;
    UiRect* colorableIndicatorIcon = nullptr;
    UiRect* colorableFinalIndicator = nullptr;
    UiRect* colorableFinalIndicatorIcon = nullptr;
};

// The interface elements of first-person mode; any may be missing.
struct FpsElements {
    UiRect* targetIndicator = nullptr;  // the aim mark, moved to where the player aims
    Object* defaultTouch = nullptr;     // the touch layer of normal play (the joystick)
    Object* fpsTouch = nullptr;         // the touch layer of first-person aiming
};

class LevelHud : public Component {
public:
    // Shows the level's coin total and pulses the counter.
    virtual void UpdateCoinCountText() = 0;
    // Shows the level's gem total and pulses the counter.
    virtual void UpdateGemCountText() = 0;
    // A head shot landed.
    virtual void HeadShot() = 0;
    // The level is lost.
    virtual void GameOver(int colorInd) = 0;
    // Toggles the pause panel.
    virtual void Pause() = 0;
    // Hides the movement hints and the progress bar once the player has moved.
    virtual void HideMovementHints() = 0;
    // Returns the off-screen indicators' elements (none by default).
    virtual IndicatorElements Indicators() const { return {}; }
    // Returns the elements of first-person mode (none by default).
    virtual FpsElements Fps() const { return {}; }
};

}  // namespace sw
