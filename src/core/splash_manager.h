#pragma once
// The splash scene: shows the publisher's logo, loads "Level" in the background with its
// activation held, and lets it in once the splash has closed (LoadMenu, then the
// black-out animation, whose last hook releases the load).

#include <memory>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_load.h"

namespace sw {

class TextLabel;
class UiImage;

class SplashManager : public Component {
public:
    static constexpr const char* kLoadingText = "Fun is loading...";
    static constexpr const char* kReadyText = "We are ready...";

    Ref<Object> blackOut;
    Ref<TextLabel> loadingText;
    std::shared_ptr<SceneLoad> asyncOperation;
    bool canActivateScene = false;
    AssetRef<GameConfig> gameConfig;
    AssetRef<GameDatas> gameData;
    Ref<UiImage> marrowgateLogo;
    Ref<UiImage> quendelLogo;

    void OnCreated() override;
    void OnUpdate() override;
    // Allows the splash to close.
    void LoadMenu();
    // Lets the preloaded level scene in.
    void ActivateScene();

    static void Describe(TypeBuilder<SplashManager>& t);

private:
    Routine Loading();
};

}  // namespace sw
