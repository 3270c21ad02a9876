/*
 * Maps layer names to bit positions by linear search through 32 slots, the first 13 of them filled
 * by the constructor.
 */
#include "platform/scene/layer_table.h"

namespace sw {

LayerTable::LayerTable() {
    // The engine's fixed layers; the rest are free for authored ones.
    const char* fixed[] = {"Default", "TransparentFX", "IgnoreRaycast", "Water",     "UI",       "Breakable",
                           "Colorable", "Collider",   "FPSTarget",    "Armour",    "PickedWeapon", "Marble",
                           "AmmoPoint"};
    for (size_t i = 0; i < std::size(fixed); ++i) names_[i] = fixed[i];
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first free one.
    if (name.empty()) return -1;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

uint32_t LayerTable::MaskOf(std::initializer_list<std::string_view> names) const {
    // With the fixed names, "Water" (3) and "UI" (4) give 8 + 16 = 24.
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace sw
