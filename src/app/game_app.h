#pragma once
// Wires the executable: builds the world with the layer table and the backends the flags
// choose, loads the first scene and runs it headless or in a window.

#include <memory>

#include "app/app_options.h"

namespace sw {

class World;
class TypeRegistry;

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}

    // Runs the game; returns the process exit code. Throws AssetError for broken assets.
    int Run();

    // Builds a world with every engine and game type registered, the assets' layer table
    // (Config/Layers) and the backends the options choose (CreateBackends), also for tools
    // and end-to-end tests. Throws AssetError for a broken layer table.
    static std::unique_ptr<World> BuildWorld(const AppOptions& options);

private:
    AppOptions options_;
};

// Registers every component and record type of the engine and the game.
void RegisterAllTypes(TypeRegistry& types);

}  // namespace sw
