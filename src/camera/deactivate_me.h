#pragma once
// Hides its object some time after a character's death.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class DeactivateMe : public Component {
public:
    // Deactivates this object after delay [s, scaled].
    void DeactivateMeProc(float delay);

    static void Describe(TypeBuilder<DeactivateMe>& t) { t.Op("DeactivateMeProc", &DeactivateMe::DeactivateMeProc); }

private:
    Routine After(float delay);
};

}  // namespace sw
