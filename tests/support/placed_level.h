#pragma once
// A level placed in code for tests: stages with the set-ups the level start looks for, and a
// start by a gameplay manager in test mode.

#include <string>

#include "level/camera_setup.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/player_setup.h"
#include "level/stage_setup.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw::testing {

// Adds a stage named name under level: a StageSetup, a CameraSetup camHeight [m] high, a stand
// with the PlayerSetup at z = standZ [m], an empty StageObjects and a next-stage trigger with
// its finish and next markers. Returns the stage's root.
inline Object* MakeStage(World& world, Object& level, const std::string& name, float standZ = 0.0f,
                         float camHeight = 7.0f) {
    Object* root = world.CreateObject(name, &level.transform());
    auto* setup = root->AddComponent<StageSetup>();
    root->AddComponent<CameraSetup>()->camSetup.camHeight = camHeight;
    Object* stand = world.CreateObject("Stand", &root->transform());
    stand->transform().SetPosition({0, 0, standZ});
    stand->AddComponent<PlayerSetup>()->playerPosition = &stand->transform();
    setup->stageObjects = world.CreateObject("StageObjects", &root->transform());
    Object* trigger = world.CreateObject("NextStage", &root->transform());
    world.CreateObject("FinishMarker", &trigger->transform());
    world.CreateObject("NextMarker", &trigger->transform());
    setup->nextStageTrigger = trigger;
    return root;
}

// Starts the placed level at its authored stage stageIndex with a gameplay manager in test
// mode and one frame; returns the manager.
inline GamePlayManager* StartPlacedLevel(World& world, LevelManager& level, int stageIndex) {
    level.stageIndex = stageIndex;
    auto* gpm = world.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    gpm->test = true;
    RunFrames(world, 1);
    return gpm;
}

}  // namespace sw::testing
