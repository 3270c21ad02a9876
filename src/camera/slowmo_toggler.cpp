/*
 * Sets the world clock's scale outright, so repeated calls don't stack and the last one wins.
 */
#include "camera/slowmo_toggler.h"

#include "platform/scene/world.h"

namespace sw {

void SlowmoToggler::Slowmo(bool slowmo) { world().clock().SetTimeScale(slowmo ? kSlowTimeScale : 1.0f); }

void SlowmoToggler::Describe(TypeBuilder<SlowmoToggler>& t) { t.Op("Slowmo", &SlowmoToggler::Slowmo); }

}  // namespace sw
