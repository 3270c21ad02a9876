/*
 * Turns resource paths into clip handles: FileOf finds the file, ReadWav decodes it and the audio
 * service takes the samples. Get stores each outcome, failures included, so a file that appears
 * after its path has failed is not picked up by the same library.
 */
#include "platform/audio/clip_library.h"

#include "platform/assets/asset_database.h"
#include "platform/audio/wav_file.h"
#include "platform/log/log.h"

namespace sw {

ClipLibrary::ClipLibrary(AudioService& audio, std::vector<std::filesystem::path> roots)
    : audio_(audio), roots_(std::move(roots)) {}

std::string ClipLibrary::FileOf(const std::string& resourcePath) const {
    if (resourcePath.empty() || !AssetDatabase::IsSafeName(resourcePath)) return {};
    // "Sounds/Shot" gets the ending added and "Sounds/Shot.wav" is kept; a bare ".wav" has only 4
    // characters and becomes ".wav.wav".
    const bool hasExtension = resourcePath.size() > 4 && resourcePath.ends_with(".wav");
    for (const std::filesystem::path& root : roots_) {
        const std::filesystem::path file = root / (hasExtension ? resourcePath : resourcePath + ".wav");
        std::error_code ec;
        // With the error code, a file that cannot be queried counts as absent instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

ClipResult ClipLibrary::Get(const std::string& resourcePath) {
    if (resourcePath.empty()) return {AudioStatus::Ok, {}, {}};
    if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;

    ClipResult result;
    const std::string file = FileOf(resourcePath);
    if (file.empty()) {
        result = {AudioStatus::NotFound, {}, "no audio clip '" + resourcePath + "'"};
    } else {
        WavReadResult wav = ReadWav(file);
        if (wav.status != AudioStatus::Ok) {
            result = {wav.status, {}, wav.message};
        } else {
            wav.clip.name = resourcePath;  // the service knows clips by resource path
            result = audio_.CreateClip(wav.clip);
        }
    }
    if (result.status != AudioStatus::Ok) log::Warn("audio: " + result.message);
    // "Shot" and "Shot.wav" are separate cache keys, so one file can have two handles, each with
    // its own path.
    if (result.clip.valid()) paths_[result.clip.id] = resourcePath;
    cache_[resourcePath] = result;
    return result;
}

std::string ClipLibrary::PathOf(ClipHandle clip) const {
    auto it = paths_.find(clip.id);
    return it == paths_.end() ? std::string() : it->second;
}

}  // namespace sw
