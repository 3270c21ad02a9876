/*
 * Ages an object by the world's frame time on each update and destroys it when its lifetime is
 * reached.
 */
#include "platform/fracture/fracture_fragment.h"

#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void FractureFragment::Describe(TypeBuilder<FractureFragment>& t) {
    t.Field("source", &FractureFragment::source);
    t.Field("lifetime", &FractureFragment::lifetime);
    t.Field("age", &FractureFragment::age);
}

void FractureFragment::OnUpdate() {
    if (expired_ || lifetime <= 0.0f) return;
    age += world().clock().deltaTime();
    if (age < lifetime) return;
    // Keeps a further update from asking for the destruction again.
    expired_ = true;
    world().Destroy(&object());
}

}  // namespace sw
