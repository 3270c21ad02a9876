#pragma once
// The audio service's hook into the world's frame: in Present it moves spatial
// sources to their objects, places the listener at the first active
// AudioListener, and steps the service with the unscaled frame time. A service
// that makes no sound (AudioService::followsPoses false: NullAudio) is only stepped.
// Install() wires a world for sound: the service, the clip library over the
// given folders, the component types and this system.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/scene/world_system.h"

namespace sw {

class AudioService;
class TypeRegistry;
class World;

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}

    // Registers AudioSource and AudioListener.
    static void RegisterTypes(TypeRegistry& types);
    // Hands the world an audio service, a clip library over clipRoots (searched in
    // order) and this system; registers the types unless already known.
    static AudioService& Install(World& world, std::unique_ptr<AudioService> audio,
                                 std::vector<std::filesystem::path> clipRoots);

    void Present() override;

private:
    World& world_;
};

}  // namespace sw
