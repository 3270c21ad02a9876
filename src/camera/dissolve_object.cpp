/*
 * Moves a shader's cut-off height on a sine wave around the object's own height, recomputed each
 * frame so that the wave follows an object that moves.
 */
#include "camera/dissolve_object.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void DissolveObject::OnCreated() {
    MeshRenderer* r = object().GetComponent<MeshRenderer>();
    // Kept for the log line below; the update writes by material slot 0 and does not read it.
    if (r && !r->materials.empty()) material = r->materials.front();
    log::Debug("DissolveObject material: " + (material ? material.path() : std::string("none")));
}

void DissolveObject::OnUpdate() {
    MeshRenderer* r = object().GetComponent<MeshRenderer>();
    if (!r) return;
    const float t = static_cast<float>(world().clock().time());
    // At y = 2 with objectHeight 1, the plane is at 2.5 after 2 s, 2 after 4 s and 1.5 after 6 s.
    const float height = transform().position().y + std::sin(t * math::kPi * 0.25f) * (objectHeight * 0.5f);
    // Written to the renderer's own copy of its first material.
    r->SetFloat(0, "_CutoffHeight", height);
    r->SetFloat(0, "_NoiseStrength", noiseStrength);
}

void DissolveObject::Describe(TypeBuilder<DissolveObject>& t) {
    t.Field("noiseStrength", &DissolveObject::noiseStrength);
    t.Field("objectHeight", &DissolveObject::objectHeight);
}

}  // namespace sw
