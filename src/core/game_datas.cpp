/*
 * Maps the player record's members to the string keys under which reflection code reads and writes
 * them. The calls follow the declaration order of the struct, which is also the order of the saved
 * JSON.
 */
#include "core/game_datas.h"

namespace sw {

void characterUnlocks::Describe(TypeBuilder<characterUnlocks>& t) { t.Field("unlocked", &characterUnlocks::unlocked); }

// A member without a line here stays invisible to reflection, so a new value that has to survive a
// restart needs one. Changing a key string cuts the link to values already saved under the old
// one.
void GameDatas::Describe(TypeBuilder<GameDatas>& t) {
    t.Field("coinCount", &GameDatas::coinCount);
    t.Field("gemCount", &GameDatas::gemCount);
    t.Field("soundOn", &GameDatas::soundOn);
    t.Field("haptic", &GameDatas::haptic);
    t.Field("music", &GameDatas::music);
    t.Field("notification", &GameDatas::notification);
    t.Field("musicVolume", &GameDatas::musicVolume);
    t.Field("soundFXVolume", &GameDatas::soundFXVolume);
    t.Field("dynamicDifficulty", &GameDatas::dynamicDifficulty);
    t.Field("levelInd", &GameDatas::levelInd);
    t.Field("lastPlayedLevelInd", &GameDatas::lastPlayedLevelInd);
    // The standard library packs vector<bool>, so an element cannot be bound to a bool reference;
    // GlobalVars sets the flags by index.
    t.Field("unlockedWeapons", &GameDatas::unlockedWeapons);
    t.Field("randomizeLevel", &GameDatas::randomizeLevel);
    t.Field("checkinDay", &GameDatas::checkinDay);
    t.Field("checkinActivationDate", &GameDatas::checkinActivationDate);
    t.Field("checkinActivationEndDate", &GameDatas::checkinActivationEndDate);
    t.Field("multiplyOfferAccepted", &GameDatas::multiplyOfferAccepted);
    t.Field("characterSkinId", &GameDatas::characterSkinId);
    // A list of one-flag records, unlike the plain flags of unlockedWeapons.
    t.Field("characterUnlocks", &GameDatas::characterUnlocks);
    t.Field("speedProgress", &GameDatas::speedProgress);
    t.Field("staminaProgress", &GameDatas::staminaProgress);
    t.Field("accuracyProgress", &GameDatas::accuracyProgress);
    t.Field("armorProgress", &GameDatas::armorProgress);
    t.Field("grenadeCount", &GameDatas::grenadeCount);
    t.Field("doubleMagazine", &GameDatas::doubleMagazine);
    t.Field("totalSeconds", &GameDatas::totalSeconds);
    t.Field("sessionSeconds", &GameDatas::sessionSeconds);
    t.Field("levelGameOverSeconds", &GameDatas::levelGameOverSeconds);
    t.Field("levelCompletedSeconds", &GameDatas::levelCompletedSeconds);
    t.Field("lastLoginTime", &GameDatas::lastLoginTime);
    t.Field("secretButtonClickCount", &GameDatas::secretButtonClickCount);
}

}  // namespace sw
