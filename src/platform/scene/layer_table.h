#pragma once
// The names of the 32 object layers and the pairs of layers that do not collide. A
// configuration record (type "LayerTable") that the application loads from its assets and
// hands to the world at start-up (World::SetLayers); the physics layers are built from it.
// The engine names no layer itself: without a table, layers are numbers only and every
// pair collides. Layer numbers are stored in templates and levels, so a name keeps its slot.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/layer_pair.h"

namespace sw {

class TypeRegistry;

class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    std::vector<std::string> names{};       // layer i's name at i (at most 32); "" leaves a layer unnamed
    std::vector<LayerPair> ignoredPairs{};  // named layers that do not collide; every other pair does

    // Returns the layer of name, or -1 (also for "").
    int NameToLayer(std::string_view name) const;
    // Returns the name of layer [0..31]; "" for an unnamed or out-of-range layer.
    const std::string& LayerToName(int layer) const;
    // Returns a mask with the bits of the named layers (unknown names add nothing).
    uint32_t MaskOf(std::initializer_list<std::string_view> layerNames) const;

    static void Describe(TypeBuilder<LayerTable>& t);
    // Returns the first rule the table breaks: more than 32 names, a name given twice, a
    // pair naming a layer the table does not name.
    static std::optional<RecordProblem> Check(const LayerTable& table);
    // Registers the LayerTable and LayerPair records (once per registry).
    static void RegisterTypes(TypeRegistry& types);
};

}  // namespace sw
