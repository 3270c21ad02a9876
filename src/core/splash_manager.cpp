/*
 * Runs the splash on two tracks: the Loading routine loads the level with activation held, while
 * OnUpdate works through the preload queue that OnCreated filled. Two operations close it.
 * LoadMenu raises canActivateScene, which makes OnUpdate show blackOut; ActivateScene drains the
 * rest of the queue and releases asyncOperation.
 */
#include "core/splash_manager.h"

#include "core/global_vars.h"
#include "core/quality_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace sw {

namespace {
// Resources preloaded each frame behind the logo: a few milliseconds of a frame.
constexpr int kPreloadPerFrame = 3;
}  // namespace

void SplashManager::OnCreated() {
    // The record loads once, here at process start, before anything reads it.
    GlobalVars::FindOrCreate(world());
    QualityManager::RequestFrameRate(world(), 60, false);
    if (blackOut) blackOut->SetActive(false);
    world().Instantiate("SplashEnv");
    // Without a configuration the publisher is NoPublisher, which hides both logos.
    const Publisher publisher = gameConfig ? gameConfig->publisher : Publisher::NoPublisher;
    if (marrowgateLogo) marrowgateLogo->object().SetActive(publisher == Publisher::Marrowgate);
    if (quendelLogo) quendelLogo->object().SetActive(publisher == Publisher::Quendel);
    canActivateScene = false;
    for (const std::string& path : preload) world().assets().QueuePreload(path, preloadKinds);
    StartRoutine(Loading());
    if (gameConfig) QualityManager::ApplyPreset(world(), gameConfig->splashRPs, 2);
}

Routine SplashManager::Loading() {
    co_await NextFrame();
    asyncOperation = world().LoadSceneAsync("Level");
    // Set in the same step as the load starts, before the routine yields, so the level cannot come
    // in early.
    asyncOperation->allowSceneActivation = false;
    while (!asyncOperation->isDone()) {
        if (loadingText) loadingText->SetText(asyncOperation->progress() >= 0.9f ? kReadyText : kLoadingText);
        co_await NextFrame();
    }
}

void SplashManager::OnUpdate() {
    // PreloadNext does the work inside the loop condition; a false result ends the loop before the
    // third item.
    for (int i = 0; i < kPreloadPerFrame && world().assets().PreloadNext(); ++i) {
    }
    // The activeSelf test switches blackOut on once instead of on every frame.
    if (canActivateScene && blackOut && !blackOut->activeSelf()) blackOut->SetActive(true);
}

void SplashManager::LoadMenu() { canActivateScene = true; }

void SplashManager::ActivateScene() {
    // What the logo's time did not cover loads now, before the level starts.
    while (world().assets().PreloadNext()) {
    }
    // asyncOperation is null until Loading has passed its first frame; a call before that releases
    // nothing.
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

void SplashManager::Describe(TypeBuilder<SplashManager>& t) {
    t.Field("blackOut", &SplashManager::blackOut);
    t.Field("loadingText", &SplashManager::loadingText);
    t.Field("canActivateScene", &SplashManager::canActivateScene);
    t.Field("gameConfig", &SplashManager::gameConfig);
    t.Field("gameData", &SplashManager::gameData);
    t.Field("marrowgateLogo", &SplashManager::marrowgateLogo);
    t.Field("quendelLogo", &SplashManager::quendelLogo);
    t.Field("preload", &SplashManager::preload);
    t.Field("preloadKinds", &SplashManager::preloadKinds);
    t.Op("LoadMenu", &SplashManager::LoadMenu);
    t.Op("ActivateScene", &SplashManager::ActivateScene);
}

}  // namespace sw
