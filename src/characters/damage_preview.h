#pragma once
// A development helper for pictures of zombie damage: placed in a preview scene beside the
// level, it brings three zombies in after a delay, standing still in a row in front of the
// camera, then hits them: the first in the arm (a boss, so that it lives and loses the arm),
// the second blown up as by a grenade, the third shot dead so that it falls as a ragdoll.
// `--frames N --screenshot` catches each moment. Not used by the game's own scenes.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class DamagePreview : public Component {
public:
    float delay = 1.0f;     // [s, scaled] after the scene starts, the zombies come in
    float hitAfter = 0.5f;  // [s, scaled] after that, the hits land
    float depth = 6.0f;     // [m] of the row in front of the camera
    float spacing = 1.6f;   // [m] between the zombies

    void OnStarted() override;
    // Brings the zombies in and places them.
    void Place();
    // Hits them: an arm off, a blow-up, a ragdoll death.
    void Hit();

    static void Describe(TypeBuilder<DamagePreview>& t);

private:
    std::vector<Object*> placed_;
};

}  // namespace sw
