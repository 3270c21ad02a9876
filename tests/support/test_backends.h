#pragma once
// The backends tiny test worlds are built with, handed over as the application would: physics
// on Bullet with the layers of the world's table, and the null renderer at the default
// window's size. Set the world's layer table (e.g. ShippedLayers()) before installing physics.

#include <memory>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_factory.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "support/shipped_layers.h"

namespace sw::testing {

// Installs physics on Bullet, with the layers of the world's table.
inline PhysicsSystem& InstallBulletPhysics(World& world) {
    return PhysicsSystem::Install(world, std::make_unique<BulletPhysics>(PhysicsSystem::ConfigFor(world)));
}

// Installs the render system on the null renderer (output size: the default window's).
inline RenderSystem& InstallNullRenderer(World& world) {
    RenderOptions options;
    options.backend = RenderBackendChoice::Null;
    RenderCreateResult made = CreateRenderBackend(options);
    return RenderSystem::Install(world, std::move(made.renderer));
}

}  // namespace sw::testing
