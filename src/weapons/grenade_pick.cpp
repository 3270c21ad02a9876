/*
 * Switches the pickup's whole object on or off and registers that switch by name.
 */
#include "weapons/grenade_pick.h"

#include "platform/scene/object.h"

namespace sw {

void GrenadePick::ActivateDeactivate(bool tf) { object().SetActive(tf); }

void GrenadePick::Describe(TypeBuilder<GrenadePick>& t) { t.Op("ActivateDeactivate", &GrenadePick::ActivateDeactivate); }

}  // namespace sw
