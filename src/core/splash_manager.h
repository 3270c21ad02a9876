#pragma once
// The splash scene: shows the publisher's logo, loads "Level" in the background with its
// activation held, and lets it in once the splash has closed (LoadMenu, then the
// black-out animation, whose last hook releases the load). Behind the logo it preloads the
// characters' templates with their controllers and clips, a few a frame, so that every level
// start of the process shares them.

#include <memory>
#include <string>
#include <vector>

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
    std::vector<std::string> preload;       // resource paths loaded behind the logo, with what they name
    std::vector<std::string> preloadKinds;  // the kinds followed and kept (immutable ones only)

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
