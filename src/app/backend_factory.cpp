/*
 * Turns the run's flags into one set of owned backends, which GameApp::BuildWorld then moves into
 * the world's systems. The headless flag steers drawing, sound and device services, while physics
 * and navigation are built the same way in both modes.
 */
#include "app/backend_factory.h"

#include "platform/audio/audio_factory.h"
#include "platform/log/log.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/physics/bullet_physics.h"
#include "platform/render/render_factory.h"
#include "platform/scene/layer_table.h"

namespace sw {

Backends CreateBackends(const AppOptions& options, const LayerTable& layers, const std::filesystem::path& dataDir) {
    Backends b;
    // The headless flag is tested first, so a screenshot path in a windowed run still gives
    // Window.
    RenderOptions render;
    // Headless runs draw nothing, unless a screenshot is asked for: then offscreen.
    render.backend = !options.headless              ? RenderBackendChoice::Window
                     : !options.screenshot.empty() ? RenderBackendChoice::Offscreen
                                                   : RenderBackendChoice::Null;
    render.window.width = options.width;
    render.window.height = options.height;
    RenderCreateResult drawn = CreateRenderBackend(render);
    // A failed creation is only logged: the run goes on with whatever window and renderer came
    // back.
    if (drawn.status != RenderStatus::Ok) log::Warn("no OpenGL (" + drawn.message + "): nothing is drawn");
    b.window = std::move(drawn.window);
    b.renderer = std::move(drawn.renderer);

    PhysicsConfig physics;
    physics.layers = PhysicsLayers::From(layers);
    b.physics = std::make_unique<BulletPhysics>(physics);
    b.navigation = std::make_unique<DetourNavigation>();

    // Headless runs make no sound and touch no device.
    AudioOptions audio;
    audio.backend = options.headless ? AudioBackendChoice::Null : AudioBackendChoice::Device;
    b.audio = CreateAudioService(audio).audio;
    b.device = options.headless ? DeviceServices::Recording() : DeviceServices::Desktop(dataDir);
    return b;
}

}  // namespace sw
