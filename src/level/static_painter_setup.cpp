/*
 * Describes a placed painter's record for reflection and ties its position to the transform of the
 * component that holds it.
 */
#include "level/static_painter_setup.h"

#include "painting/painter_controller.h"
#include "level/eventing_script.h"
#include "platform/scene/transform.h"

namespace sw {

void StaticPainter::Describe(TypeBuilder<StaticPainter>& t) {
    t.Field("painterGO", &StaticPainter::painterGO);
    t.Field("painterController", &StaticPainter::painterController);
    t.Field("position", &StaticPainter::position);
    t.Field("painterStartBehaviour", &StaticPainter::painterStartBehaviour);
    t.Field("followerType", &StaticPainter::followerType);
    t.Field("deactiveOnStart", &StaticPainter::deactiveOnStart);
    // The record's two see ranges start at 4 m, unlike PainterController's own 6 m and 100 m.
    t.Field("colorableSeeRange", &StaticPainter::colorableSeeRange);
    t.Field("playerSeeRange", &StaticPainter::playerSeeRange);
    t.Field("walkAutomatically", &StaticPainter::walkAutomatically);
    t.Field("eventingScripts", &StaticPainter::eventingScripts);
}

// Replaces any position set before creation.
void StaticPainterSetup::OnCreated() { staticPainter.position = &transform(); }

void StaticPainterSetup::Describe(TypeBuilder<StaticPainterSetup>& t) {
    t.Field("staticPainter", &StaticPainterSetup::staticPainter);
}

}  // namespace sw
