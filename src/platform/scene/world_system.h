#pragma once
// A service's hooks into the world's frame. The world calls every system's hook of a
// stage in the order the systems were added. See docs/architecture.md, "Frame order".

namespace sw {

class Object;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    // Stage 1: read devices and scripted sources.
    virtual void PollInput() {}
    // Stage 2, per fixed step, after the components' OnPhysicsStep: simulate stepSeconds
    // and deliver contacts.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // Stage 3: advance navigation agents by the scaled frame time.
    virtual void NavigationStep(float /*dt*/) {}
    // Stage 6: advance animation (scaled and unscaled frame times), then the
    // after-animation-step callbacks.
    virtual void AnimationStep(float /*dt*/, float /*unscaledDt*/) {}
    // Stage 8, after deferred destruction.
    virtual void EndOfFrame() {}
    // Stage 8, last: draw, lay out the interface, mix sound.
    virtual void Present() {}

    // An object became active or inactive in the hierarchy, or is being destroyed.
    virtual void OnObjectActivated(Object& /*o*/) {}
    virtual void OnObjectDeactivated(Object& /*o*/) {}
    virtual void OnObjectDestroyed(Object& /*o*/) {}
};

}  // namespace sw
