/*
 * Layers are numbered by their position in names, and the lookups turn names into numbers, numbers
 * into names, and lists of names into bit masks. Check leans on NameToLayer returning the first
 * match to find repeated names and pairs that refer to unknown layers.
 */
#include "platform/scene/layer_table.h"

#include "platform/reflect/type_registry.h"

namespace sw {

namespace {
// Gives LayerToName something lasting to return by reference when a number has no name.
const std::string kUnnamed;
}  // namespace

int LayerTable::NameToLayer(std::string_view name) const {
    // Empty entries are unnamed layers and may repeat, so an empty name matches none of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < names.size() && i < size_t(kLayerCount); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount || size_t(layer) >= names.size()) return kUnnamed;
    return names[size_t(layer)];
}

// Unknown names add no bit; names at layers 0 and 3 give 1 | 8 = 9.
uint32_t LayerTable::MaskOf(std::initializer_list<std::string_view> layerNames) const {
    uint32_t mask = 0;
    for (auto n : layerNames)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

void LayerTable::Describe(TypeBuilder<LayerTable>& t) {
    t.Field("names", &LayerTable::names);
    t.Field("ignoredPairs", &LayerTable::ignoredPairs);
    t.Check(&LayerTable::Check);
}

std::optional<RecordProblem> LayerTable::Check(const LayerTable& table) {
    // Tested first, since NameToLayer ignores entries past the limit and the next loop would
    // report them as named twice.
    if (table.names.size() > size_t(kLayerCount))
        return RecordProblem{"/names/" + std::to_string(kLayerCount), "at most 32 layers"};
    for (size_t i = 0; i < table.names.size(); ++i)
        if (!table.names[i].empty() && table.NameToLayer(table.names[i]) != int(i))
            return RecordProblem{"/names/" + std::to_string(i), "layer \"" + table.names[i] + "\" is named twice"};
    for (size_t i = 0; i < table.ignoredPairs.size(); ++i) {
        const LayerPair& pair = table.ignoredPairs[i];
        for (const auto& [side, name] : {std::pair{"a", &pair.a}, std::pair{"b", &pair.b}})
            if (table.NameToLayer(*name) < 0)
                return RecordProblem{"/ignoredPairs/" + std::to_string(i) + "/" + side, "unknown layer \"" + *name + "\""};
    }
    return std::nullopt;
}

void LayerTable::RegisterTypes(TypeRegistry& types) {
    if (types.Find<LayerTable>()) return;
    types.RegisterRecord<LayerPair>("LayerPair");
    types.RegisterRecord<LayerTable>("LayerTable");
}

}  // namespace sw
