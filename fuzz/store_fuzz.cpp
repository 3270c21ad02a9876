// Fuzzes what the game reads from the data folder at start: the preferences store's file
// and the player record inside it, read over the shipped record with a backup to take
// members from, then brought into range and written back. Nothing may crash, hang or
// overflow, and what is written must read back.
//
// The first byte chooses: even, the input is the whole store file; odd, it is the stored
// record's text.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/level_progression.h"
#include "game/game_types.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/services/durable_file.h"
#include "platform/services/preferences.h"
#include "platform/services/record_serializer.h"

namespace {

namespace fs = std::filesystem;

const sw::TypeRegistry& Types() {
    static sw::TypeRegistry* types = [] {
        auto* t = new sw::TypeRegistry();
        sw::RegisterGameTypes(*t);
        return t;
    }();
    return *types;
}

const fs::path& Folder() {
    static const fs::path dir = fs::temp_directory_path() / ("sw-store-fuzz-" + std::to_string(::getpid()));
    return dir;
}

constexpr const char* kGoodRecord = R"({"coinCount":250,"gemCount":9,"levelInd":3,"musicVolume":0.25})";

void CheckRoundTrip(const sw::RecordSerializer& serializer, const sw::GameDatas& d) {
    const std::string text = serializer.Write(d);
    sw::GameDatas again;
    const sw::RecordReadReport r = serializer.Read(again, text, nullptr);
    if (!r.clean() || serializer.Write(again) != text) std::abort();  // a record written must read back whole
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sw::log::SetConsoleLevel(3);
    sw::log::LogCapture quiet;
    if (size == 0) return 0;
    const bool recordOnly = data[0] & 1;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const sw::RecordSerializer serializer(Types());
    sw::GameConfig config;
    config.levelOrder = {1, 2, 4, 6, 7};
    config.dynamicConfig.characterInfos.resize(4);

    sw::GameDatas d;
    if (recordOnly) {
        const std::string backup = kGoodRecord;
        serializer.Read(d, input, &backup);
    } else {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        sw::DurableFile::Write(Folder() / sw::Preferences::kFileName, input);
        sw::Preferences store(Folder());
        const std::string text = store.GetText("GameDatas");
        if (store.HasKey("GameDatas")) serializer.Read(d, text, nullptr);
        store.SetString("GameDatas", serializer.Write(d));
        if (store.Save() == sw::SaveStatus::Saved && sw::Preferences(Folder()).opened() != sw::Preferences::Opened::Loaded)
            std::abort();  // a saved store must open as saved
    }
    sw::LevelProgression::SanitiseRecord(d, config);
    if (d.levelInd < 1 || d.levelInd > 5 || d.coinCount < 0) std::abort();
    CheckRoundTrip(serializer, d);
    return 0;
}
