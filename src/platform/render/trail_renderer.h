#pragma once
// A trail behind its object: a point each time the object moved the minimum vertex distance
// while emitting, fading over the trail's time, drawn as a camera-facing ribbon from the start
// width and colour (at the object) to the end ones. With autodestruct the object is destroyed
// once the trail has emptied after having had points.

#include "platform/assets/asset_ref.h"
#include "platform/render/material_asset.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"

namespace sw {

template <class T>
class TypeBuilder;
class RenderSystem;

class TrailRenderer : public Component {
public:
    float time = 5.0f;                // how long a point lives [s]
    float minVertexDistance = 0.1f;   // [m]
    float startWidth = 1.0f;          // [m]
    float endWidth = 0.0f;            // [m]
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    bool autodestruct = false;
    AssetRef<MaterialAsset> material; // none: alpha-blended soft ribbon

    static void Describe(TypeBuilder<TrailRenderer>& t);

    // Sets how long points live [s] (animated from 0 to the trail time by projectiles).
    void SetTime(float seconds);
    void SetEmitting(bool on);
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end);
    // Adds a point now (a bounce).
    void AddPosition(const Vec3& position);
    // Removes every point.
    void Clear();
    // Returns the number of live points.
    int positionCount();

    TrailId handle() const { return handle_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    ~TrailRenderer() override;

private:
    friend class RenderSystem;
    bool Ensure();
    void PushSettings();
    void Push();
    void AfterStep();
    void Release();
    RenderSystem* system_ = nullptr;
    TrailId handle_;
    bool hadPoints_ = false;
};

}  // namespace sw
