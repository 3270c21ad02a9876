// Fuzzes the asset loader: the input is one JSON asset file in an assets folder beside the
// shipped layer table, loaded by its kind as the game would (templates and scenes parsed,
// records read strictly, references to other assets followed). Broken input must end in
// an AssetError (file, pointer, reason), never a crash, a hang or unbounded recursion. The JSON
// reader's fast path must read the input as the complete reader does, or leave it to it.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/reflect/json_reader.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/world.h"
#include "platform/services/durable_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("sw-asset-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "Config");
        // One good asset that the fuzzed one may name ("template": "Good").
        sw::DurableFile::Write(d / "Good.json", R"({"kind":"template","root":{"name":"Good"}})");
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sw::log::SetConsoleLevel(3);
    sw::log::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<sw::Value> fast = sw::json::JsonReader::Read(text)) {
        sw::json::ParseResult reference = sw::json::ParseReference(text);
        if (!reference.value || !sw::json::IdenticalValues(*fast, *reference.value)) __builtin_trap();
    }
    sw::DurableFile::Write(Folder() / "Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    sw::WorldOptions options;
    options.assetsRoot = Folder();
    sw::World world(options);
    sw::RegisterAllTypes(world.types());
    try {
        world.assets().Load("Fuzz", typeid(void));
    } catch (const sw::AssetError& e) {
        if (e.file().empty() && e.reason().empty()) __builtin_trap();  // an error must say what is wrong
    }
    return 0;
}
