#pragma once
// Keeps its object across scene loads.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class DoNotDestroy : public Component {
public:
    void OnCreated() override;
    static void Describe(TypeBuilder<DoNotDestroy>&) {}
};

}  // namespace sw
