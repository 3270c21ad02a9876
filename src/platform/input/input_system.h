#pragma once
// The input service's hook into the world's frame: in PollInput it runs the
// device pump (SdlInput::Pump in a windowed run; none headless) and polls the
// world's InputService with the frame index and the unscaled time at the start
// of the frame, so that components read this frame's axes and keys in their
// updates. Install() hands a world its InputService and this system.

#include <functional>

#include "platform/input/input.h"
#include "platform/scene/world_system.h"

namespace sw {

class World;

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world) : world_(world) {}

    // Hands the world an InputService (with the joystick settings) and this system; returns the service.
    static InputService& Install(World& world, TouchJoystickConfig joystick = {});

    // Sets what reads the devices before each poll (e.g. [&] { sdl.Pump(); }).
    void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }

    void PollInput() override;

private:
    World& world_;
    std::function<void()> pump_;
};

}  // namespace sw
