#pragma once
// Named collision layers and the matrix of which layers collide. Part of the physics
// configuration: the service takes a copy when it is made, and the game builds query masks
// from names. Layer numbers are the same as scene objects' layer numbers (0..31); the names
// and the pairs that do not collide come from the world's LayerTable.

#include "platform/physics/physics_types.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sw {

class LayerTable;

class PhysicsLayers {
public:
    // Makes layers without names in which every pair collides.
    PhysicsLayers();
    // Returns the layers of a layer table, slot for slot: its names, and every pair colliding
    // but its ignored pairs (pairs naming an unknown layer are skipped).
    static PhysicsLayers From(const LayerTable& table);

    // Returns the layer of a name, or -1 when no layer has it.
    int Find(std::string_view name) const;
    // Returns the name of layer [0..31]; empty for an unnamed or out-of-range layer.
    const std::string& Name(int layer) const;
    // Names layer [0..31]; returns false for an out-of-range layer or an empty name.
    bool SetName(int layer, std::string_view name);
    // Returns the layer of name, naming the first free layer if none has it yet; -1 when full.
    int Add(std::string_view name);

    // Returns the mask of the named layers; unknown names add nothing.
    LayerMask Mask(std::initializer_list<std::string_view> names) const;
    // Returns the mask of every layer except the named ones.
    LayerMask MaskExcept(std::initializer_list<std::string_view> names) const;

    // Returns whether colliders on layers a and b [0..31] collide and raise trigger events.
    bool Collide(int a, int b) const;
    // Sets whether layers a and b collide (symmetric); out-of-range layers are ignored.
    void SetCollide(int a, int b, bool collide);
    // Returns the mask of the layers that layer [0..31] collides with.
    LayerMask CollisionMask(int layer) const;

private:
    std::array<std::string, kLayerCount> names_{};
    std::array<LayerMask, kLayerCount> matrix_{};  // bit b of matrix_[a]: a and b collide
};

}  // namespace sw
