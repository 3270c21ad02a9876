/*
 * Forwards the animation hook to the SplashManager, looked up at the moment of the call; when none
 * is found, nothing happens.
 */
#include "core/splash_black_out_event.h"

#include "core/splash_manager.h"
#include "platform/scene/world.h"

namespace sw {

void SplashBlackOutEvent::ActivateScene() {
    if (SplashManager* splash = world().FindObjectOfType<SplashManager>()) splash->ActivateScene();
}

void SplashBlackOutEvent::Describe(TypeBuilder<SplashBlackOutEvent>& t) {
    t.Op("ActivateScene", &SplashBlackOutEvent::ActivateScene);
}

}  // namespace sw
