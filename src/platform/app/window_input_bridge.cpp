/*
 * Creates the SDL input service and routes window events to it, with the input system doing the
 * pumping. Everything needed is looked up first, so a false return changes nothing.
 */
#include "platform/app/window_input_bridge.h"

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_window.h"
#include "platform/scene/world.h"

namespace sw {

bool WindowInputBridge::Connect(World& world) {
    RenderSystem* render = RenderSystem::Of(world);
    SdlWindow* window = render ? render->window() : nullptr;
    InputService* input = world.GetService<InputService>();
    InputSystem* inputSystem = world.GetSystem<InputSystem>();
    if (!window || !input || !inputSystem) return false;
    SdlInput& sdl = world.SetService(std::make_unique<SdlInput>(*input));
    const IVec2 size = window->drawableSize();
    sdl.SetWindowSize(size.x, size.y);
    // These callbacks hold a plain reference and pointer, so the service and the window must
    // outlive them.
    window->AddEventListener([&sdl](const SDL_Event& e) { sdl.HandleEvent(e); });
    inputSystem->SetPump([window] { window->PumpEvents(); });
    render->SetWindowPumpedElsewhere(true);
    return true;
}

}  // namespace sw
