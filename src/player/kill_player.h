#pragma once
// A kill volume (a pit, a crusher): the player entering it is smashed.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class KillPlayer : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<KillPlayer>&) {}
};

}  // namespace sw
