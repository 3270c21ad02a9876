/*
 * Makes the breakable component, its fragment marker and the two enums they need known to the type
 * registry.
 */
#include "platform/fracture/fracture_registration.h"

#include "platform/fracture/fracturable.h"
#include "platform/fracture/fracture_fragment.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterFractureTypes(TypeRegistry& types) {
    // Fracturable stands for the whole set, as all four types are registered together; a repeated
    // call changes nothing.
    if (types.Find<Fracturable>()) return;  // registered already
    // The enums go in ahead of Fracturable, whose objectType and simulationType fields are of
    // these types.
    types.RegisterEnum<FractureObjectType>(
        "FractureObjectType", {{"Mesh", FractureObjectType::Mesh}, {"ConnectedCluster", FractureObjectType::ConnectedCluster}});
    types.RegisterEnum<FractureSimulation>("FractureSimulation", {{"Inactive", FractureSimulation::Inactive},
                                                                  {"Kinematic", FractureSimulation::Kinematic},
                                                                  {"Dynamic", FractureSimulation::Dynamic}});
    RegisterComponent<Fracturable>(types, "Fracturable");
    RegisterComponent<FractureFragment>(types, "FractureFragment");
}

}  // namespace sw
