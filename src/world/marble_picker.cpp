/*
 * Draws a marble kind at random on creation and instantiates two templates named after it, a glow
 * parented to this object and an inactive marble without a parent.
 */
#include "world/marble_picker.h"

#include <string>

#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {
// The result becomes part of template paths, so its spelling must match the assets. Any value but
// SpecialMarble gives the standard name.
const char* NameOf(MarbleTypeName n) {
    return n == MarbleTypeName::SpecialMarble ? "SpecialMarble" : "StandartMarble";
}
}  // namespace

void MarbleType::Describe(TypeBuilder<MarbleType>& t) {
    t.Field("marbleTypeName", &MarbleType::marbleTypeName);
    t.Field("weight", &MarbleType::weight);
}

void MarblePicker::OnCreated() {
    if (marbleTypes.empty()) return;
    World& w = world();
    index = w.random().Range(0, static_cast<int>(marbleTypes.size()));
    const std::string n = NameOf(marbleTypes[static_cast<size_t>(index)].marbleTypeName);
    // Checked after the draw, so index is set even when nothing can be instantiated.
    if (!w.hasAssets()) return;
    if (Object* glow = w.Instantiate("Marbles/PickParticles/" + n, &transform(), false)) {
        // Overrides the pose the glow came with, putting it exactly on the picker.
        glow->transform().SetLocalPosition(Vec3{0, 0, 0});
        glow->transform().SetRotation(math::kIdentity);
        glow->transform().SetLocalScale(Vec3{1, 1, 1});
    }
    if (Object* marble = w.Instantiate("Marbles/" + n)) marble->SetActive(false);
}

void MarblePicker::ActivateDeactivate(bool tf) { object().SetActive(tf); }

void MarblePicker::Describe(TypeBuilder<MarblePicker>& t) {
    t.Field("marbleTypes", &MarblePicker::marbleTypes);
    t.Field("index", &MarblePicker::index);
    t.Op("ActivateDeactivate", &MarblePicker::ActivateDeactivate);
}

}  // namespace sw
