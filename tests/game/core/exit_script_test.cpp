// The back key's exit panel: the key toggles it, its Yes quits the game.

#include <gtest/gtest.h>

#include "core/exit_script.h"
#include "game/game_types.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

TEST(ExitScriptTest, BackKeyTogglesThePanelAndYesQuits) {
    World world;
    RegisterGameTypes(world.types());
    InputService& input = InputSystem::Install(world);
    auto& script = input.AddSource(std::make_unique<ScriptedInput>());
    script.Tap(ScriptMoment::AtFrame(3), Key::Escape).Tap(ScriptMoment::AtFrame(6), Key::Escape);

    Object* panel = world.CreateObject("ExitPanel");
    Object* holder = world.CreateObject("Exit");
    holder->SetActive(false);
    auto* exit = holder->AddComponent<ExitScript>();
    exit->exitPanel = panel;
    holder->SetActive(true);
    EXPECT_FALSE(panel->activeSelf());  // hidden when created

    log::LogCapture capture;
    testing::RunFrames(world, 5);
    EXPECT_TRUE(panel->activeSelf());
    testing::RunFrames(world, 3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(capture.Count("asd2"), 2);

    exit->ExitTheGame();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(capture.Count("asd"), 3);  // "asd2" twice and "asd" once
    // Diagnostics, not news: shown only at the debug level.
    for (const auto& line : capture.lines()) EXPECT_EQ(line.level, 'D') << line.text;
}

}  // namespace
}  // namespace sw
