// sfxgen: writes the game's sound bank as WAV files under a folder, plus a
// manifest (Sounds/manifest.json) listing every clip with its length and use.
//   sfxgen --out build/release/generated_assets

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/audio/wav_file.h"
#include "platform/cli/command_line.h"
#include "sfxgen/sound_bank.h"

// Goes through the sound bank once, rendering each clip, writing it as a WAV and then adding its
// entry to an in-memory manifest. The manifest goes to disk after the loop, so a clip that cannot
// be written ends the run with 1 and leaves the earlier WAVs without a new manifest.
int main(int argc, char** argv) {
    sw::CommandLine cli("sfxgen", "Generates the game's sound bank as WAV files.");
    std::string out;
    bool list = false;
    cli.Option("--out", out, "folder that receives Sounds/...", true).Flag("--list", list, "print each clip as it is written");
    // A negative code means carry on; zero or above ends the program with that exit code.
    if (int code = cli.Parse(argc, argv); code >= 0) return code;

    namespace fs = std::filesystem;
    // ordered_json keeps insertion order, so sampleRate stays ahead of clips.
    nlohmann::ordered_json manifest;
    manifest["sampleRate"] = sw::sfx::kSampleRate;
    manifest["clips"] = nlohmann::ordered_json::array();
    for (const sw::sfx::SoundSpec& sound : sw::sfx::SoundBank()) {
        const sw::ClipData clip = sw::sfx::Render(sound);
        const fs::path file = fs::path(out) / (sound.name + ".wav");
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (!sw::WriteWav(file.string(), clip)) {
            std::cerr << "sfxgen: cannot write " << file << "\n";
            return 1;
        }
        if (list) std::cout << sound.name << "  " << clip.duration() << " s\n";
        // Seconds are rounded to milliseconds: 64 sixteenths at 132 bpm last 7.2727 s, listed as
        // 7.273.
        manifest["clips"].push_back({{"name", sound.name},
                                     {"file", sound.name + ".wav"},
                                     {"seconds", std::round(clip.duration() * 1000.0) / 1000.0},
                                     {"loop", sound.loop},
                                     {"purpose", sound.purpose}});
    }
    // Relies on a clip named under Sounds/ having created this folder in the loop.
    const fs::path manifestFile = fs::path(out) / "Sounds" / "manifest.json";
    std::ofstream(manifestFile) << manifest.dump(2) << "\n";
    return 0;
}
