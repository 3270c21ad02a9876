#pragma once
// Named collision layers and the matrix of which layers collide. Part of the physics
// configuration: the service takes a copy when it is made, and the game builds query masks
// from names. Layer numbers are the same as scene objects' layer numbers (0..31).

#include "platform/physics/physics_types.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sw {

class PhysicsLayers {
public:
    // Returns the engine's layer table, slot for slot the scene's LayerTable: "Default" (0),
    // "TransparentFX", "IgnoreRaycast", "Water", "UI", "Breakable", "Colorable", "Collider",
    // "FPSTarget", "Armour", "PickedWeapon", "Marble", "AmmoPoint" (1..12); 13..31 are free
    // for authored layers. Every pair of layers collides.
    static PhysicsLayers Defaults();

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
    std::array<LayerMask, kLayerCount> matrix_{};
};

}  // namespace sw
