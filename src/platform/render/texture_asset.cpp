/*
 * Decodes an image file with stb_image and copies the pixels into a texture description named
 * after the file.
 */
#include "platform/render/texture_asset.h"

#include <cstring>

#include <stb/stb_image.h>

namespace sw {

std::shared_ptr<TextureAsset> TextureAsset::Load(const std::string& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds, which the buffer size below relies
    // on; channels receives the file's own count.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode the image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return nullptr;
    }
    auto t = std::make_shared<TextureAsset>();
    t->desc.image.width = w;
    t->desc.image.height = h;
    t->desc.image.rgba.resize(static_cast<size_t>(w) * h * 4);
    std::memcpy(t->desc.image.rgba.data(), pixels, t->desc.image.rgba.size());
    t->desc.name = file;
    stbi_image_free(pixels);
    return t;
}

}  // namespace sw
