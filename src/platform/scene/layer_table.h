#pragma once
// The names of the 32 object layers. Layer 0 is "Default"; the game's layers follow.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sw {

class LayerTable {
public:
    LayerTable();

    // Returns the layer of name, or -1.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const { return names_[static_cast<size_t>(layer & 31)]; }
    // Names layer [1, 31].
    void SetName(int layer, std::string name) { names_[static_cast<size_t>(layer & 31)] = std::move(name); }
    // A mask with the bits of the named layers (unknown names add nothing).
    uint32_t MaskOf(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, 32> names_;
};

}  // namespace sw
