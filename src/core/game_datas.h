#pragma once
// The player record: currencies, upgrades, settings, level progress and counters. One
// shared instance (the "GameDatas" configuration asset) for the whole process, loaded
// from the preferences store at start-up and saved back as JSON (fields in this order).

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"

namespace sw {

// One skin's unlock flag.
struct characterUnlocks {
    bool unlocked = false;
    static void Describe(TypeBuilder<characterUnlocks>& t);
};

struct GameDatas {
    int coinCount = 0;
    int gemCount = 0;
    bool soundOn = false;
    bool haptic = false;
    bool music = false;
    bool notification = false;
    float musicVolume = 1.0f;
    float soundFXVolume = 1.0f;
    int dynamicDifficulty = 0;
    int levelInd = 0;
    int lastPlayedLevelInd = 0;
    std::vector<bool> unlockedWeapons;
    bool randomizeLevel = false;
    int checkinDay = 0;
    std::string checkinActivationDate;
    std::string checkinActivationEndDate;
    bool multiplyOfferAccepted = false;
    int characterSkinId = 0;
    std::vector<sw::characterUnlocks> characterUnlocks;
    float speedProgress = 0;
    float staminaProgress = 0;
    float accuracyProgress = 0;
    float armorProgress = 0;
    int grenadeCount = 0;
    bool doubleMagazine = false;
    float totalSeconds = 0;
    float sessionSeconds = 0;
    float levelGameOverSeconds = 0;
    float levelCompletedSeconds = 0;
    std::string lastLoginTime;
    int secretButtonClickCount = 0;

    static void Describe(TypeBuilder<GameDatas>& t);
};

}  // namespace sw
