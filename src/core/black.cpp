/*
 * Drives the fade overlay through two animator triggers and loads scenes by name in a routine.
 * BlackIn only stores the name, so loading waits until GotoScene is called, while OpenScene stores
 * the name and starts the load in one call.
 */
#include "core/black.h"

#include "platform/animation/animator.h"
#include "platform/ui/text_label.h"
#include "platform/scene/world.h"

namespace sw {

void Black::ShowOverlay() {
    if (blackAnimator) blackAnimator->object().SetActive(true);
}

void Black::BlackIn(std::string sceneN) {
    sceneName = std::move(sceneN);
    ShowOverlay();
    if (blackAnimator) blackAnimator->SetTrigger("IN");
}

void Black::BlackOut() {
    ShowOverlay();
    if (blackAnimator) blackAnimator->SetTrigger("OUT");
}

void Black::BlackDef() { ShowOverlay(); }

void Black::OpenScene(std::string sceneN) {
    sceneName = std::move(sceneN);
    StartRoutine(LoadScene());
}

void Black::GotoScene() { StartRoutine(LoadScene()); }

Routine Black::LoadScene() {
    co_await NextFrame();
    // The name is read only after the one-frame wait, so a BlackIn or OpenScene call in that gap
    // changes which scene this routine loads.
    std::shared_ptr<SceneLoad> load = world().LoadSceneAsync(sceneName);
    while (!load->isDone()) co_await NextFrame();
}

void Black::Describe(TypeBuilder<Black>& t) {
    t.Field("blackAnimator", &Black::blackAnimator);
    t.Field("loading", &Black::loading);
    t.Field("loadingText", &Black::loadingText);
    t.Field("sceneName", &Black::sceneName);
    t.Op("BlackIn", &Black::BlackIn);
    t.Op("BlackOut", &Black::BlackOut);
    t.Op("BlackDef", &Black::BlackDef);
    t.Op("OpenScene", &Black::OpenScene);
    t.Op("GotoScene", &Black::GotoScene);
}

}  // namespace sw
