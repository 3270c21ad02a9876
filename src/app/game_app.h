#pragma once
// Wires the executable: builds the world with the services the flags choose, loads the
// first scene and runs it headless or in a window.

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

    // Builds a world with every engine and game type registered and the services the
    // options ask for (also used by tools and end-to-end tests).
    static std::unique_ptr<World> BuildWorld(const AppOptions& options);

private:
    AppOptions options_;
};

// Registers every component and record type of the engine and the game.
void RegisterAllTypes(TypeRegistry& types);

}  // namespace sw
