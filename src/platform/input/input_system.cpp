#include "platform/input/input_system.h"

#include "platform/scene/world.h"

namespace sw {

InputService& InputSystem::Install(World& world, TouchJoystickConfig joystick) {
    InputService& input = world.SetService(std::make_unique<InputService>(joystick));
    world.AddSystem(std::make_unique<InputSystem>(world));
    return input;
}

void InputSystem::PollInput() {
    if (pump_) pump_();
    InputService* input = world_.GetService<InputService>();
    if (!input) return;
    const Clock& clock = world_.clock();
    // The clock has already begun this frame: frame 0 starts at time 0.
    input->Poll({clock.frameCount() - 1, clock.realtimeSinceStartup() - clock.unscaledDeltaTime()});
}

}  // namespace sw
