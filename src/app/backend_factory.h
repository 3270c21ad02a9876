#pragma once
// Chooses every backend of a run from the flags and makes it, so that no engine code path
// picks a library; BuildWorld hands them to the world's services.
//  - window and renderer: OpenGL on a window; headless, the null renderer, or OpenGL
//    offscreen for --screenshot; without OpenGL, the null renderer (one warning);
//  - physics: Bullet in every mode (the game's rules run on it), with the world's layers;
//  - navigation: Detour;
//  - sound: the device through OpenAL Soft (NullAudio when none opens); headless, NullAudio,
//    or MixingAudio when the run writes what is heard (--audio-out);
//  - device services: the desktop's; headless, the recording set.

#include <filesystem>
#include <memory>

#include "app/app_options.h"
#include "platform/audio/audio.h"
#include "platform/device/device_system.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/sdl_window.h"

namespace sw {

class LayerTable;

struct Backends {
    std::unique_ptr<SdlWindow> window;  // null unless OpenGL draws (on screen or offscreen)
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<PhysicsService> physics;
    std::unique_ptr<NavigationService> navigation;
    std::unique_ptr<AudioService> audio;
    DeviceServices device;
};

// Makes the backends the options choose; physics takes the layer table's names and
// collisions, the desktop device services keep their files in dataDir.
Backends CreateBackends(const AppOptions& options, const LayerTable& layers, const std::filesystem::path& dataDir);

}  // namespace sw
