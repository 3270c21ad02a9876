#pragma once
// A texture loaded from an image file under assets/ (".png", ".jpg"), by resource path:
// "Textures/Wall" is assets/Textures/Wall.png. Decoded with stb_image (library-free header).

#include <memory>
#include <string>

#include "platform/render/render_types.h"

namespace sw {

struct TextureAsset {
    TextureDesc desc;  // the image and its sampling

    // Decodes an image file; null with a reason when it cannot be read.
    static std::shared_ptr<TextureAsset> Load(const std::string& file, std::string& error);
};

}  // namespace sw
