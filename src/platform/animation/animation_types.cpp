/*
 * Maps each property kind to its sampled float count and its JSON name.
 */
#include "platform/animation/animation_types.h"

namespace sw {

int ComponentCount(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::LocalPosition:
        case PropertyKind::LocalScale: return 3;
        case PropertyKind::LocalRotation:
        case PropertyKind::Color: return 4;
        case PropertyKind::Active:
        case PropertyKind::Float: return 1;
    }
    // The switch covers each enumerator, so this return serves a value cast from outside the
    // enumeration; the compiler can still warn when a new kind lacks a case.
    return 1;
}

const char* PropertyKindName(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::LocalPosition: return "position";
        case PropertyKind::LocalRotation: return "rotation";
        case PropertyKind::LocalScale: return "scale";
        case PropertyKind::Active: return "active";
        case PropertyKind::Float: return "float";
        case PropertyKind::Color: return "color";
    }
    return "?";
}

}  // namespace sw
