#pragma once
// LevelHud: what characters, pickups and the player tell the level's interface (counters
// changed, a head shot, pause, the level lost, the player has moved). GameUIManager
// implements it; the level's cast holds it as `_gameUIManager`.

#include "platform/scene/component.h"

namespace sw {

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
};

}  // namespace sw
