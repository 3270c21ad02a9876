/*
 * Forwards three operations, callable by name through Describe, to the Black it references. Two
 * switch that object's loading indicator on and off, and the third starts loading the scene name
 * stored there; without a Black they do nothing.
 */
#include "core/black_animator_event.h"

#include "core/black.h"
#include "platform/scene/object.h"

namespace sw {

void BlackAnimatorEvent::ActivateLoadingIndicator() {
    if (black && black->loading) black->loading->SetActive(true);
}

void BlackAnimatorEvent::DeActivateLoadingIndicator() {
    if (black && black->loading) black->loading->SetActive(false);
}

void BlackAnimatorEvent::GoToScene() {
    if (black) black->GotoScene();
}

void BlackAnimatorEvent::Describe(TypeBuilder<BlackAnimatorEvent>& t) {
    t.Field("black", &BlackAnimatorEvent::black);
    t.Op("ActivateLoadingIndicator", &BlackAnimatorEvent::ActivateLoadingIndicator);
    t.Op("DeActivateLoadingIndicator", &BlackAnimatorEvent::DeActivateLoadingIndicator);
    t.Op("GoToScene", &BlackAnimatorEvent::GoToScene);
}

}  // namespace sw
