/*
 * Switches the listed objects off at creation and on again when ActivateObjects is called,
 * skipping empty entries.
 */
#include "level/activate_object.h"

#include "platform/animation/animator.h"
#include "platform/scene/object.h"

namespace sw {

void ActivateObject::OnCreated() {
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

void ActivateObject::ActivateObjects() {
    for (auto& o : objects)
        if (o) o->SetActive(true);
    // Comes after the loop, so an animator on a listed object is already switched on.
    if (animator) animator->SetTrigger("anim");
}

void ActivateObject::Describe(TypeBuilder<ActivateObject>& t) {
    t.Field("objects", &ActivateObject::objects);
    t.Field("animator", &ActivateObject::animator);
    t.Op("ActivateObjects", &ActivateObject::ActivateObjects);
}

}  // namespace sw
