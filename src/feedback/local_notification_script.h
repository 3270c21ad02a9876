#pragma once
// The ten daily reminder notifications that bring the player back, scheduled through the
// device's local-notification service and switched by the player's notification setting.
// (Being built: this first form takes the set-up and the toggles and logs once.)

#include "core/game_datas.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class LocalNotificationScript : public Component {
public:
    AssetRef<GameDatas> gameData;

    // Schedules the ten reminders, one a day from the day after tomorrow; not built yet.
    void SetRetentionNotifications();
    // Cancels the reminders scheduled before; not built yet.
    void RemoveNotification();

    static void Describe(TypeBuilder<LocalNotificationScript>& t);

private:
    void WarnOnce(const char* what);
    bool warned_ = false;
};

}  // namespace sw
