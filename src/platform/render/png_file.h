#pragma once
// Writing images as PNG files (screenshots). stb_image_write behind a library-free header.

#include <string>

#include "platform/render/render_types.h"

namespace sw {

// Writes an RGBA image (rows top first) to a PNG file; BadData for an empty image,
// FileNotFound when the file cannot be written.
RenderStatus SavePng(const std::string& path, const Image& image);

}  // namespace sw
