#pragma once
// CastVoices: the voices of a kind of character or prop in a level (armed enemies, sidekicks,
// colorable props), which the level hands itself to when it starts.

#include <string>

#include "feedback/voices.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;

class CastVoices : public Voices {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<Component> _gamePlayManagerHyper;

    // Takes the gameplay manager of the level that starts.
    void SetGamePlayManager(LevelServices* gpm);

protected:
    using Voices::Voices;
};

}  // namespace sw
