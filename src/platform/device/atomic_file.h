#pragma once
// Writes a whole file or nothing: a temporary file beside it, flushed to the
// disk, renamed over the old one. Shared by the device backends that persist.

#include <filesystem>
#include <string>

namespace sw {

// Returns false when the file could not be written (the old one is untouched).
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents);

}  // namespace sw
