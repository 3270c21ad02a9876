#pragma once
// A scene's sky, ambient light and fog, and optionally its quality preset, authored on one
// object of the scene; applied to the renderer when the object becomes active.

#include "platform/render/render_types.h"
#include "platform/scene/component.h"

namespace sw {

class SceneLighting : public Component {
public:
    SkySettings sky;
    bool applyQuality = false;  // also apply the quality preset below
    QualitySettings quality;

    static void Describe(TypeBuilder<SceneLighting>& t);

    // Pushes the sky (and the preset when asked) to the renderer now.
    void Apply();

    void OnEnabled() override { Apply(); }
};

}  // namespace sw
