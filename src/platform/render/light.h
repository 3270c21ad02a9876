#pragma once
// A light component: the directional "Sun" or a point light (flames). Intensity, colour and
// range are fields game code writes (the thunder flash sets the sun's intensity to 100); the
// render system pushes them and the pose at Present. Disabling the component switches the
// light off. A directional light shines along its transform's forward.

#include "platform/scene/component.h"
#include "platform/render/render_types.h"

namespace sw {

template <class T>
class TypeBuilder;
class RenderSystem;

class Light : public Component {
public:
    LightKind kind = LightKind::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;     // [>= 0]
    float range = 10.0f;        // point lights [m]
    bool castShadows = true;    // directional lights

    static void Describe(TypeBuilder<Light>& t);

    // Sets the intensity [>= 0].
    void SetIntensity(float value) { intensity = value; }
    // Returns this light's settings as the renderer takes them.
    LightDesc desc() const;
    LightId handle() const { return handle_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    ~Light() override;

private:
    friend class RenderSystem;
    void Push();
    void Release();
    RenderSystem* system_ = nullptr;
    LightId handle_;
    uint64_t poseVersion_ = ~0ull;
};

}  // namespace sw
