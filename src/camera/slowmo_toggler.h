#pragma once
// A two-state switch of the global time scale for authored events: 0.25 or normal speed.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class SlowmoToggler : public Component {
public:
    static constexpr float kSlowTimeScale = 0.25f;

    // Slows the world (true) or restores normal speed (false).
    void Slowmo(bool slowmo);

    static void Describe(TypeBuilder<SlowmoToggler>& t);
};

}  // namespace sw
