/*
 * Registers the ledge's directions and end points by name; the transform header completes the type
 * the two point references name.
 */
#include "player/ledge.h"

#include "platform/scene/transform.h"

namespace sw {

void Ledge::Describe(TypeBuilder<Ledge>& t) {
    t.Field("ledgeStartToEndDirection", &Ledge::ledgeStartToEndDirection);
    t.Field("startDirection", &Ledge::startDirection);
    t.Field("endDirection", &Ledge::endDirection);
    t.Field("startPoint", &Ledge::startPoint);
    t.Field("endPoint", &Ledge::endPoint);
}

}  // namespace sw
