#pragma once
// A stage's ammunition: where the pickup lies at the stage start and how many magazines
// it gives. Its direct children are ammunition spawn points.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class AmmoSetup : public Component {
public:
    Ref<Transform> preSpawnAmmoPoint;
    float ammoMagazine = 0;  // magazines; 0 means 1.5

    static void Describe(TypeBuilder<AmmoSetup>& t);
};

}  // namespace sw
