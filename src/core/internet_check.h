#pragma once
// A "no connection" notice that hides itself while the network is reachable (always).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class InternetCheck : public Component {
public:
    void OnUpdate() override;
    static void Describe(TypeBuilder<InternetCheck>&) {}
};

}  // namespace sw
