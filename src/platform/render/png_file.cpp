/*
 * Checks an image's size against its byte count, then has stb_image_write store it as a
 * four-channel PNG.
 */
#include "platform/render/png_file.h"

#include <stb/stb_image_write.h>

namespace sw {

RenderStatus SavePng(const std::string& path, const Image& image) {
    // The product starts as size_t, so a large width and height do not overflow int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return RenderStatus::BadData;
    int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return ok ? RenderStatus::Ok : RenderStatus::FileNotFound;
}

}  // namespace sw
