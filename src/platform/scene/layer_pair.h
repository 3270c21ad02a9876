#pragma once
// Two layers, by name, that do not collide: an entry of a LayerTable.

#include <string>

#include "platform/reflect/type_builder.h"

namespace sw {

struct LayerPair {
    std::string a;
    std::string b;

    static void Describe(TypeBuilder<LayerPair>& t) {
        t.Field("a", &LayerPair::a);
        t.Field("b", &LayerPair::b);
    }
};

}  // namespace sw
