#pragma once
// The level's end panels as a player sees them: which one is on screen (the success panel
// after a win, the failure panel after a loss) and a tap on one of its buttons, found by
// the operation it is bound to ("NextLevelBtn", "RestartBtn", "MenuBtn", ...). While the
// interface has no panels yet, the result the interface recorded stands in for them.

#include <string>

namespace sw {

class World;

class EndPanels {
public:
    enum class Shown { None, Success, Failure };

    // Returns the end panel on screen now.
    static Shown Look(World& world);
    // Taps the visible, interactable button of the shown panel bound to operation; returns
    // whether one was tapped. Without authored panels the interface's operation is called.
    static bool Tap(World& world, const std::string& operation);
};

}  // namespace sw
