/*
 * Keeps layer names and a symmetric collision matrix, one bit mask per layer. From fills both out
 * of a layer table; afterwards names resolve to numbers through Find, which Add and Mask build on,
 * and the numbers index the matrix. Bad layers or names yield -1, false, zero or no change.
 */
#include "platform/physics/physics_layers.h"

#include "platform/scene/layer_table.h"

namespace sw {

namespace {
bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
// Gives Name something to return by reference for an out-of-range layer.
const std::string kNoName;
}  // namespace

PhysicsLayers::PhysicsLayers() { matrix_.fill(kAllLayers); }

PhysicsLayers PhysicsLayers::From(const LayerTable& table) {
    PhysicsLayers layers;
    for (int i = 0; i < kLayerCount; ++i)
        if (const std::string& name = table.LayerToName(i); !name.empty()) layers.names_[i] = name;
    for (const LayerPair& pair : table.ignoredPairs) {
        const int a = table.NameToLayer(pair.a);
        const int b = table.NameToLayer(pair.b);
        if (a >= 0 && b >= 0) layers.SetCollide(a, b, false);
    }
    return layers;
}

int PhysicsLayers::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::Name(int layer) const {
    return InRange(layer) ? names_[layer] : kNoName;
}

// Duplicates are not refused; Find then returns the lowest layer with that name.
bool PhysicsLayers::SetName(int layer, std::string_view name) {
    if (!InRange(layer) || name.empty()) return false;
    names_[layer] = std::string(name);
    return true;
}

int PhysicsLayers::Add(std::string_view name) {
    if (name.empty()) return -1;
    if (int found = Find(name); found >= 0) return found;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[i].empty()) {
            names_[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

LayerMask PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view n : names)
        if (int layer = Find(n); layer >= 0) mask |= LayerMask(1) << layer;
    return mask;
}

LayerMask PhysicsLayers::MaskExcept(std::initializer_list<std::string_view> names) const {
    // Unnamed layers stay in the mask, and an unknown name excludes nothing.
    return ~Mask(names);
}

bool PhysicsLayers::Collide(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (matrix_[a] >> b) & 1u;
}

// Both rows change so that either order of arguments reads the same: SetCollide(2, 5, false)
// clears bit 5 of matrix_[2] and bit 2 of matrix_[5].
void PhysicsLayers::SetCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    if (collide) {
        matrix_[a] |= LayerMask(1) << b;
        matrix_[b] |= LayerMask(1) << a;
    } else {
        matrix_[a] &= ~(LayerMask(1) << b);
        matrix_[b] &= ~(LayerMask(1) << a);
    }
}

LayerMask PhysicsLayers::CollisionMask(int layer) const {
    return InRange(layer) ? matrix_[layer] : 0;
}

}  // namespace sw
