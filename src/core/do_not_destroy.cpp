#include "core/do_not_destroy.h"

#include "platform/scene/world.h"

namespace sw {

// Marks its own object at creation to outlive scene changes.
void DoNotDestroy::OnCreated() { world().DontDestroyOnLoad(&object()); }

}  // namespace sw
