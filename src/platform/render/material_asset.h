#pragma once
// A shared material authored as data, by resource path, from JSON of kind "material":
//   { "kind": "material", "shader": "Fill", "blend": "Opaque", "cull": "Back", "depthWrite": true,
//     "queue": 0, "params": { "_Color": "#d0d0d0", "_fillAmount": 1, "_ySize": 2.1,
//                             "_tiling": [2, 2, 0, 0], "_texture": "Textures/Poster" } }
// A parameter's value is read by the kind's table (shader_layout.h): numbers are floats, colours
// are "#rrggbb(aa)" or [r, g, b, a], vectors are [x, y, z, w], textures are resource paths of
// images. Names the kind does not read: a number is a float, "#..." a colour, another string a
// texture, an array a vector. Renderers that reference the asset share one renderer material;
// writes through a renderer's material list make that renderer's own instance (decision 21).

#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/render/shader_layout.h"

namespace sw {

class AssetDatabase;
class Value;
struct TextureAsset;

struct MaterialAsset {
    struct Param {
        std::string name;
        ParamType type = ParamType::Float;
        Vec4 value{0, 0, 0, 0};
        std::shared_ptr<TextureAsset> texture;
    };
    MaterialDesc desc;
    std::vector<Param> params;

    // Reads a "material" document; throws AssetError with the file and JSON pointer.
    static std::shared_ptr<MaterialAsset> FromDocument(const Value& doc, const std::string& path, const std::string& file,
                                                       AssetDatabase& db);
};

}  // namespace sw
