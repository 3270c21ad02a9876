/*
 * Describes a colorable object placed in a stage. The record carries the data, and the component
 * wraps one record and ties it to the scene by pointing its position at the component's own
 * transform on creation.
 */
#include "level/static_colorable_object_setup.h"

#include "painting/colorable_controller.h"
#include "level/eventing_script.h"
#include "platform/scene/transform.h"

namespace sw {

void StaticColorableObject::Describe(TypeBuilder<StaticColorableObject>& t) {
    t.Field("colorableGO", &StaticColorableObject::colorableGO);
    t.Field("colorableController", &StaticColorableObject::colorableController);
    t.Field("position", &StaticColorableObject::position);
    t.Field("deactiveOnStart", &StaticColorableObject::deactiveOnStart);
    t.Field("targetSeeRange", &StaticColorableObject::targetSeeRange);
    t.Field("spawnEnemyType", &StaticColorableObject::spawnEnemyType);
    t.Field("eventingScripts", &StaticColorableObject::eventingScripts);
}

// Replaces any position the record held before.
void StaticColorableObjectSetup::OnCreated() { staticColorableObject.position = &transform(); }

void StaticColorableObjectSetup::Describe(TypeBuilder<StaticColorableObjectSetup>& t) {
    // The whole record is exposed as one nested field.
    t.Field("staticColorableObject", &StaticColorableObjectSetup::staticColorableObject);
}

}  // namespace sw
