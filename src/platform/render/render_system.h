#pragma once
// The render service's hooks into the world's frame, and what the render components share.
// It owns the renderer (and the window when there is one). In PollInput it takes the window's
// events: F3 toggles the debug overlay, focus loss and going to the background send the
// application pause (true, and false on return), closing asks the world to quit. It pumps the
// window (SdlWindow::PumpEvents, whose listeners get every other event, e.g. SdlInput::HandleEvent)
// unless told the pump runs elsewhere (SetWindowPumpedElsewhere, e.g. as the input system's pump).
// Add it before the input system when it pumps, so input sees this frame's events. In Present it pushes the poses and settings of every
// camera, light, mesh renderer, particle effect, trail and label, steps particles and trails by
// the frame's scaled time, draws, and shows the frame.
//
// The main camera (decision 27) is the first enabled camera, in creation order, on an active
// object tagged "MainCamera".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh_asset.h"
#include "platform/render/render.h"
#include "platform/render/sdl_window.h"
#include "platform/scene/world_system.h"

namespace sw {

class World;
class TypeRegistry;
class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;
class TrailRenderer;
class TextLabel3D;
struct MaterialAsset;
struct TextureAsset;

class RenderSystem final : public WorldSystem {
public:
    // Registers the render components, records and enums (see render_registration.h).
    static void RegisterTypes(TypeRegistry& types);
    // Adds a render system drawing with the renderer the application chose (and the window
    // whose context it draws on, if any) to the world, and the render asset kinds to its asset
    // database (CreateRenderBackend in render_factory.h makes both from a choice).
    static RenderSystem& Install(World& world, std::unique_ptr<Renderer> renderer,
                                 std::unique_ptr<SdlWindow> window = nullptr);

    // Takes the renderer (headless, offscreen or tests).
    RenderSystem(World& world, std::unique_ptr<Renderer> renderer);
    // Takes the renderer and the window whose context it draws on.
    RenderSystem(World& world, std::unique_ptr<Renderer> renderer, std::unique_ptr<SdlWindow> window);
    ~RenderSystem() override;

    // Returns the system of a world, or null when it has none.
    static RenderSystem* Of(World& world);

    Renderer& renderer() { return *renderer_; }
    // Returns the window, or null (headless and offscreen runs without one).
    SdlWindow* window() { return window_.get(); }
    // Returns the main camera (see above), or null.
    Camera* mainCamera() const;
    // Returns the output size [px] (the screen width and height of game code).
    IVec2 screenSize() const { return renderer_->outputSize(); }
    // Returns the costs of the last frame drawn.
    const FrameStats& lastFrameStats() const { return renderer_->lastFrameStats(); }
    // Writes the last frame to a PNG file; Unsupported when the renderer draws nothing.
    RenderStatus SaveScreenshot(const std::string& path);
    // Draws every frame (the default), or, while off, keeps the renderer's state as a drawn run
    // does (poses pushed, particles and trails stepped; the interface is laid out when drawn
    // or touched, as in headless runs) without drawing or showing anything. For pictures of a
    // few moments of a long run.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // ---- shared resources (made on first use, kept while the system lives) ----
    // Returns the renderer mesh of a mesh asset.
    MeshId MeshFor(const std::shared_ptr<MeshAsset>& asset);
    // Returns the renderer mesh of a primitive of a size; equal requests share one mesh (one batch).
    MeshId PrimitiveMesh(PrimitiveShape shape, Vec3 size, int segments = 12);
    // Returns the shared renderer material of a material asset.
    MaterialId MaterialFor(const std::shared_ptr<MaterialAsset>& asset);
    // Returns the white lit material used when a renderer has none.
    MaterialId defaultMaterial();
    // Returns the renderer texture of a texture asset.
    TextureId TextureFor(const std::shared_ptr<TextureAsset>& asset);

    // ---- component registration (done by the components) ----
    void Track(Camera* c);
    void Track(Light* c);
    void Track(MeshRenderer* c);
    void Track(ParticleEffect* c);
    void Track(TrailRenderer* c);
    void Track(TextLabel3D* c);
    void Untrack(Camera* c);
    void Untrack(Light* c);
    void Untrack(MeshRenderer* c);
    void Untrack(ParticleEffect* c);
    void Untrack(TrailRenderer* c);
    void Untrack(TextLabel3D* c);

    // Returns the particle effects that have a renderer effect, in the order they first got one.
    const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }

    // Adds a pass that queues screen text and quads (the interface toolkit); passes run in Present
    // just before drawing, in the order added, so their items show in the same frame.
    void AddOverlayPass(std::function<void(Renderer&)> pass) { overlayPasses_.push_back(std::move(pass)); }

    // Tells the system that another pump feeds the window's HandleEvent (see above).
    void SetWindowPumpedElsewhere(bool elsewhere) { pumpedElsewhere_ = elsewhere; }

    // ---- frame ----
    void PollInput() override;
    void Present() override;

private:
    World& world_;
    std::unique_ptr<SdlWindow> window_;   // declared first: destroyed after the renderer
    std::unique_ptr<Renderer> renderer_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ParticleEffect*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<TextLabel3D*> labels_;
    std::unordered_map<const void*, std::pair<std::shared_ptr<void>, uint32_t>> assetHandles_;
    std::map<std::tuple<int, float, float, float, int>, MeshId> primitives_;
    MaterialId defaultMaterial_;
    std::vector<std::function<void(Renderer&)>> overlayPasses_;
    bool pumpedElsewhere_ = false;
    bool drawing_ = true;
};

}  // namespace sw
