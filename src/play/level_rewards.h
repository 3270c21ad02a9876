#pragma once
// LevelRewards: the coins and gems a level has earned so far, and the offer its end panel
// makes. Kills, pickups and breakables add to the counters; the end panels read them.

#include "core/game_enums.h"

namespace sw {

struct LevelRewards {
    int _targetKilledCoinCount = 0;
    int _collectedGemCount = 0;
    int _collectedCoinCount = 0;
    int _levelCompletedCoinCount = 0;
    int _levelFailedCoinCount = 0;
    int _totalCoinCount = 0;
    int _levelCompletedGemCount = 0;
    int _levelFailedGemCount = 0;
    int _totalGemCount = 0;
    int _videoBonusCoinCount = 0;
    int _videoBonusGemCount = 0;

    LevelEndOfferType _offerType = LevelEndOfferType::Coin;
};

}  // namespace sw
