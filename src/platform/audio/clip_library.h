#pragma once
// Finds audio clips by resource path ("Sounds/Weapons/PistolShot1") in a list of
// folders — the sound bank generated at build time, then the assets folder — as
// "<folder>/<path>.wav", loads each once into the audio service and keeps its
// handle. A missing or broken clip is logged once and reads as no clip.
// Lives in the world as a service; AudioSource components ask it.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.h"

namespace sw {

class ClipLibrary {
public:
    ClipLibrary(AudioService& audio, std::vector<std::filesystem::path> roots);

    // Returns the clip of a resource path (loading it the first time); an empty path is no clip.
    ClipResult Get(const std::string& resourcePath);
    // Returns the file a resource path maps to ("" when no folder has it).
    std::string FileOf(const std::string& resourcePath) const;
    // Returns the resource path a clip was loaded from ("" for an unknown clip).
    std::string PathOf(ClipHandle clip) const;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    AudioService& audio_;
    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, ClipResult> cache_;
    std::unordered_map<uint32_t, std::string> paths_;
};

}  // namespace sw
