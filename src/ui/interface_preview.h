#pragma once
// A development helper for pictures of the end panels: placed in a preview scene beside
// the level, it reports the level won or lost after a delay, as the gameplay would, so
// that `--screenshot` catches the panel. Not used by the game's own scenes.

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class InterfacePreview : public Component {
public:
    std::string result = "Won";  // "Won" or "Lost"
    float delay = 1.0f;          // [s, scaled] after the scene starts
    int collectedCoins = 0;      // coins counted as collected before the result
    int collectedGems = 0;

    void OnStarted() override;
    // Reports the result to the level interface.
    void Report();

    static void Describe(TypeBuilder<InterfacePreview>& t);
};

}  // namespace sw
