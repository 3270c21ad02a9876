/*
 * Carries component state from the world to the renderer once per frame. Components enter the
 * per-type lists through Track and leave through Untrack, and Present walks those lists to push
 * state before it steps, runs the overlay passes and draws. Assets and primitives turn into
 * renderer handles on first request and are then served from maps that last as long as the system.
 * PollInput turns window events into renderer and world calls, so a resize reaches the renderer
 * before the next Present.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/assets/asset_database.h"
#include "platform/render/camera.h"
#include "platform/render/render_registration.h"
#include "platform/render/light.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/png_file.h"
#include "platform/render/sdl_window.h"
#include "platform/render/text_label_3d.h"
#include "platform/render/texture_asset.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

namespace {
// Erasing closes the gap rather than swapping in the last item, so the remaining components keep
// the order in which they were tracked. An item that is not listed is ignored.
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
// Tracking an item twice leaves one entry, so Present pushes it once and a single Remove is enough
// to forget it.
template <class T>
void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

RenderSystem::RenderSystem(World& world, std::unique_ptr<Renderer> renderer)
    : world_(world), renderer_(std::move(renderer)) {}

RenderSystem::RenderSystem(World& world, std::unique_ptr<Renderer> renderer, std::unique_ptr<SdlWindow> window)
    : world_(world), window_(std::move(window)), renderer_(std::move(renderer)) {
    // The window's drawable size replaces any output size the renderer was given earlier; without
    // a window that earlier size stays.
    if (window_) {
        IVec2 size = window_->drawableSize();
        renderer_->SetOutputSize(size.x, size.y);
    }
}

RenderSystem::~RenderSystem() {
    // Components still tracked (a world torn down without destroy hooks) must not call back.
    for (Camera* c : cameras_) c->system_ = nullptr;
    for (Light* c : lights_) c->system_ = nullptr;
    for (MeshRenderer* c : meshRenderers_) c->system_ = nullptr;
    for (ParticleEffect* c : particles_) c->system_ = nullptr;
    for (TrailRenderer* c : trails_) c->system_ = nullptr;
    for (TextLabel3D* c : labels_) c->system_ = nullptr;
    renderer_.reset();  // before the window and its context
}

RenderSystem* RenderSystem::Of(World& world) { return world.GetSystem<RenderSystem>(); }

void RenderSystem::RegisterTypes(TypeRegistry& types) { RegisterRenderTypes(types); }

RenderSystem& RenderSystem::Install(World& world, std::unique_ptr<Renderer> renderer, std::unique_ptr<SdlWindow> window) {
    if (world.hasAssets()) RegisterRenderAssets(world.assets());
    return static_cast<RenderSystem&>(
        world.AddSystem(std::make_unique<RenderSystem>(world, std::move(renderer), std::move(window))));
}

Camera* RenderSystem::mainCamera() const {
    // The strict comparison below keeps the earlier tracked of two cameras on one object: with
    // object ids 7, 3, 3 in the list, the second entry wins.
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled() || c->destroying() || !c->object().CompareTag("MainCamera")) continue;
        // Creation order: objects by id, components by their place on the object.
        if (!best || c->object().id() < best->object().id()) best = c;
    }
    return best;
}

RenderStatus RenderSystem::SaveScreenshot(const std::string& path) {
    Image img;
    RenderStatus s = renderer_->Capture(img);
    // A failed capture returns here, before SavePng can touch the file.
    if (s != RenderStatus::Ok) return s;
    return SavePng(path, img);
}

// ---- shared resources ----

MeshId RenderSystem::MeshFor(const std::shared_ptr<MeshAsset>& asset) {
    if (!asset) return {};
    auto it = assetHandles_.find(asset.get());
    if (it != assetHandles_.end()) return MeshId{it->second.second};
    MeshId id = renderer_->CreateMesh(asset->Build());
    // The map is keyed by address, so the entry also holds the shared pointer: a freed asset's
    // address could be reused and find the wrong handle. Meshes, textures and materials share this
    // map, and each function wraps the bare number in its own handle type.
    assetHandles_[asset.get()] = {asset, id.value};
    return id;
}

MeshId RenderSystem::PrimitiveMesh(PrimitiveShape shape, Vec3 size, int segments) {
    if (shape == PrimitiveShape::None) return {};
    // Sizes are compared exactly, and segments count for every shape: the same shape and size
    // asked for with 12 and then 24 segments makes two meshes.
    auto key = std::make_tuple(int(shape), size.x, size.y, size.z, segments);
    auto it = primitives_.find(key);
    if (it != primitives_.end()) return it->second;
    MeshId id = renderer_->CreateMesh(MeshAsset::Primitive(shape, size, segments));
    primitives_[key] = id;
    return id;
}

TextureId RenderSystem::TextureFor(const std::shared_ptr<TextureAsset>& asset) {
    if (!asset) return {};
    auto it = assetHandles_.find(asset.get());
    if (it != assetHandles_.end()) return TextureId{it->second.second};
    TextureId id = renderer_->CreateTexture(asset->desc);
    assetHandles_[asset.get()] = {asset, id.value};
    return id;
}

MaterialId RenderSystem::MaterialFor(const std::shared_ptr<MaterialAsset>& asset) {
    // Unlike meshes and textures, a missing material gives a usable handle instead of an empty
    // one.
    if (!asset) return defaultMaterial();
    auto it = assetHandles_.find(asset.get());
    if (it != assetHandles_.end()) return MaterialId{it->second.second};
    MaterialId id = renderer_->CreateMaterial(asset->desc);
    for (const MaterialAsset::Param& p : asset->params) {
        switch (p.type) {
            case ParamType::Float: renderer_->SetFloat(id, p.name, p.value.x); break;
            case ParamType::Color: renderer_->SetColor(id, p.name, {p.value.x, p.value.y, p.value.z, p.value.w}); break;
            case ParamType::Vector: renderer_->SetVector(id, p.name, p.value); break;
            // TextureFor may insert into assetHandles_ and rehash it, so the iterator found above
            // must not be used after this loop. A parameter without a texture sets an empty
            // handle.
            case ParamType::Texture: renderer_->SetTexture(id, p.name, TextureFor(p.texture)); break;
        }
    }
    assetHandles_[asset.get()] = {asset, id.value};
    return id;
}

MaterialId RenderSystem::defaultMaterial() {
    if (!defaultMaterial_) {
        MaterialDesc d;
        d.name = "Default";
        defaultMaterial_ = renderer_->CreateMaterial(d);
    }
    return defaultMaterial_;
}

// ---- registration ----

void RenderSystem::Track(Camera* c) { Add(cameras_, c); }
void RenderSystem::Track(Light* c) { Add(lights_, c); }
void RenderSystem::Track(MeshRenderer* c) { Add(meshRenderers_, c); }
void RenderSystem::Track(ParticleEffect* c) { Add(particles_, c); }
void RenderSystem::Track(TrailRenderer* c) { Add(trails_, c); }
void RenderSystem::Track(TextLabel3D* c) { Add(labels_, c); }
void RenderSystem::Untrack(Camera* c) { Remove(cameras_, c); }
void RenderSystem::Untrack(Light* c) { Remove(lights_, c); }
void RenderSystem::Untrack(MeshRenderer* c) { Remove(meshRenderers_, c); }
void RenderSystem::Untrack(ParticleEffect* c) { Remove(particles_, c); }
void RenderSystem::Untrack(TrailRenderer* c) { Remove(trails_, c); }
void RenderSystem::Untrack(TextLabel3D* c) { Remove(labels_, c); }

// ---- frame ----

void RenderSystem::PollInput() {
    if (!window_) return;
    // When another pump feeds the window, TakeEvents returns what has gathered so far; events
    // pumped later in the frame wait for the next call.
    if (!pumpedElsewhere_) window_->PumpEvents();
    WindowEvents e = window_->TakeEvents();
    if (e.resized) {
        IVec2 size = window_->drawableSize();
        renderer_->SetOutputSize(size.x, size.y);
    }
    if (e.debugOverlayToggled) renderer_->SetDebugOverlay(!renderer_->debugOverlay());
    // If focus was both lost and gained since the last call, the world gets true and then false,
    // and so ends up resumed.
    if (e.focusLost) world_.SendApplicationPause(true);
    if (e.focusGained) world_.SendApplicationPause(false);
    if (e.quitRequested) world_.RequestQuit();
}

void RenderSystem::Present() {
    Renderer& r = *renderer_;
    for (Camera* c : cameras_) {
        if (!c->handle_ || !c->isActiveAndEnabled()) continue;
        r.SetCamera(c->handle_, c->desc());
        r.SetCameraPose(c->handle_, c->transform().position(), c->transform().rotation());
    }
    for (Light* l : lights_)
        if (l->handle_ && l->isActiveAndEnabled()) l->Push();
    // A renderer that draws nothing needs no mesh poses: a mesh renderer pushes its own
    // when something reads them (worldBounds), so the headless frame costs nothing per mesh.
    if (r.drawsPixels())
        for (MeshRenderer* m : meshRenderers_)
            if (m->handle_ && m->isActiveAndEnabled()) m->Push();
    // Checks only that the object is active, not that the component is enabled, so a disabled
    // effect on an active object is still pushed.
    for (ParticleEffect* p : particles_)
        if (p->handle_ && p->object().activeInHierarchy()) p->Push();
    for (TrailRenderer* t : trails_)
        if (t->handle_ && t->isActiveAndEnabled()) t->Push();
    for (TextLabel3D* l : labels_)
        if (l->handle_ && l->isActiveAndEnabled()) l->Push();

    // Runs after the pushes, so the step sees this frame's poses and settings.
    r.Step(world_.clock().deltaTime());
    // Copy: autodestruct may destroy trails' objects (at the end of the next frame).
    std::vector<TrailRenderer*> trails = trails_;
    // Disabled trails get this call too, as long as they have a handle.
    for (TrailRenderer* t : trails)
        if (t->handle_) t->AfterStep();

    // Passes run even while drawing is off, and they come after the step, so they see its results.
    for (auto& pass : overlayPasses_) pass(r);
    if (!drawing_) {
        r.DiscardFrame();
        return;
    }
    r.Render();
    // Shows the frame just rendered; an offscreen window has no screen to show it on.
    if (window_ && !window_->offscreen()) window_->Present();
}

}  // namespace sw
