#pragma once
// The render service: meshes, textures, materials with named parameters, render objects (a mesh
// with a material list), lights, sky and quality presets, cameras, CPU particle effects, trails,
// fonts with screen text and world-space text labels, and a debug overlay (draw calls, triangles).
//
// Backends: NullRenderer (headless, draws nothing) and GlRenderer (OpenGL 3.3 core through an SDL2
// context, also offscreen). Everything the game can observe — handles, parameters, material
// instances, particle counts and "is alive", trail points, text metrics, camera maths — is kept
// here once for every backend, so headless and drawn runs agree; a backend only draws.
//
// Frame: the world's Present stage pushes poses (SetObjectTransform, SetCameraPose, ...), calls
// Step(scaled dt) once, then Render(). Immediate items (screen text, quads and fans; world quads,
// fans and text for world canvases) are for one frame: queue them before Render. Everything runs
// on the main thread.
//
// Material instances (decision 21): a render object's slots hold shared materials; the first
// InstanceObjectMaterial on a slot replaces it by the object's own copy, which later writes reach.
// Writing a material handle directly (an asset's material) changes it for every user.
//
// Limits: transparent batches are not sorted by depth between objects; the first enabled
// directional light is the sun (others are ignored) and casts the one shadow map; at most 8 point
// lights light a frame (the nearest to the camera); the shadow pass ignores wobble and dissolve;
// text is left-to-right without shaping.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/camera_projection.h"
#include "platform/render/render_types.h"

namespace sw {

struct RenderState;

class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- Backend ---------------------------------------------------------------------------

    // Returns the backend's name ("null", "gl").
    virtual const char* backendName() const = 0;
    // Returns whether Render() produces pixels (false for the null renderer).
    virtual bool drawsPixels() const = 0;

    // Sets the output size in pixels (the window's drawable size, or the offscreen image) [px, >= 1].
    void SetOutputSize(int width, int height);
    IVec2 outputSize() const;

    // --- Meshes and textures ---------------------------------------------------------------

    // Adds a mesh (see MeshBuilder for primitives); returns its handle.
    MeshId CreateMesh(MeshData data);
    // Replaces a mesh's data; every object drawing it follows.
    RenderStatus UpdateMesh(MeshId mesh, MeshData data);
    // Removes a mesh; objects still using it draw nothing until given another.
    void DestroyMesh(MeshId mesh);
    // Returns counts and bounds of a mesh (zeros for an invalid handle).
    MeshInfo meshInfo(MeshId mesh) const;

    // Adds an RGBA8 texture; uv (0, 0) samples the image's bottom-left corner.
    TextureId CreateTexture(TextureDesc desc);
    void DestroyTexture(TextureId texture);
    // Returns a texture's size [px] (0, 0 for an invalid handle).
    IVec2 textureSize(TextureId texture) const;

    // --- Materials ---------------------------------------------------------------------------

    // Adds a material of a shader kind with its parameters at their defaults.
    MaterialId CreateMaterial(const MaterialDesc& desc);
    // Adds a copy of a material (kind, render state and every parameter); none for an invalid source.
    MaterialId CloneMaterial(MaterialId source, std::string name = {});
    // Removes a material; render objects skip slots that hold it.
    void DestroyMaterial(MaterialId material);
    bool IsMaterial(MaterialId material) const;
    // Returns the description a material was made with (kind, blend, cull, name); null if invalid.
    const MaterialDesc* material(MaterialId material) const;
    // Returns the shared material an object's instance was made from, or the material itself.
    MaterialId materialSource(MaterialId material) const;

    // Sets a named parameter ("_fillAmount", "_Color", ...); unknown names are kept and read back.
    void SetFloat(MaterialId material, std::string_view name, float value);
    // Sets an integer parameter ("_ZTest"); stored as a float.
    void SetInt(MaterialId material, std::string_view name, int value);
    void SetColor(MaterialId material, std::string_view name, Color value);
    void SetVector(MaterialId material, std::string_view name, Vec4 value);
    void SetTexture(MaterialId material, std::string_view name, TextureId value);
    // Returns a parameter: the value set, else the kind's default, else zero / none.
    float GetFloat(MaterialId material, std::string_view name) const;
    int GetInt(MaterialId material, std::string_view name) const;
    Color GetColor(MaterialId material, std::string_view name) const;
    Vec4 GetVector(MaterialId material, std::string_view name) const;
    TextureId GetTexture(MaterialId material, std::string_view name) const;
    // Returns whether the parameter was set on the material or is one its kind reads.
    bool HasParameter(MaterialId material, std::string_view name) const;

    // --- Render objects ----------------------------------------------------------------------

    // Adds a render object: a mesh drawn once per material slot.
    RenderObjectId CreateObject(const RenderObjectDesc& desc);
    // Removes an object and its own material instances.
    void DestroyObject(RenderObjectId object);
    // Sets the object's pose (local to world matrix, with scale).
    void SetObjectTransform(RenderObjectId object, const Mat4& localToWorld);
    // Swaps the mesh (skins, platform meshes).
    void SetObjectMesh(RenderObjectId object, MeshId mesh);
    // Replaces the material list; the object's instances in it are destroyed.
    void SetObjectMaterials(RenderObjectId object, std::vector<MaterialId> materials);
    // Puts a shared material into one slot (grows the list as needed); an instance there is destroyed.
    void SetObjectMaterial(RenderObjectId object, int slot, MaterialId material);
    void SetObjectVisible(RenderObjectId object, bool visible);
    void SetObjectShadows(RenderObjectId object, bool castShadows, bool receiveShadows);
    // Sets the object's layer [0..31] for cameras' culling masks.
    void SetObjectLayer(RenderObjectId object, int layer);
    // Returns the object's description with its current materials; null if invalid.
    const RenderObjectDesc* object(RenderObjectId object) const;
    // Returns the number of material slots.
    int objectMaterialCount(RenderObjectId object) const;
    // Returns the material in a slot (the instance once made); none when out of range.
    MaterialId objectMaterial(RenderObjectId object, int slot) const;
    // Returns the object's own instance of the material in slot, making it on first call.
    MaterialId InstanceObjectMaterial(RenderObjectId object, int slot);
    // Returns whether the slot already holds the object's own instance.
    bool IsObjectMaterialInstanced(RenderObjectId object, int slot) const;
    // Returns the world-space box around the object's mesh at its pose.
    Bounds objectWorldBounds(RenderObjectId object) const;

    // --- Lights, sky and quality -------------------------------------------------------------

    LightId CreateLight(const LightDesc& desc);
    void DestroyLight(LightId light);
    // Sets where a light is; a directional light shines along rotation * +z.
    void SetLightPose(LightId light, const Vec3& position, const Quat& rotation);
    // Sets intensity [>= 0] (the thunder flash uses 100).
    void SetLightIntensity(LightId light, float intensity);
    void SetLightEnabled(LightId light, bool enabled);
    void SetLightColor(LightId light, Color color);
    // Sets a point light's range [m, > 0].
    void SetLightRange(LightId light, float range);
    // Returns a light's description with its current values; null if invalid.
    const LightDesc* light(LightId light) const;

    // Sets the sky gradient, ambient light and fog.
    void SetSky(const SkySettings& sky);
    const SkySettings& sky() const;
    // Applies a quality preset (shadows, resolution scale, anti-aliasing, texture resolution).
    void SetQuality(const QualitySettings& quality);
    const QualitySettings& quality() const;

    // --- Cameras -------------------------------------------------------------------------------

    CameraId CreateCamera(const CameraDesc& desc);
    void DestroyCamera(CameraId camera);
    // Replaces a camera's settings (field of view, clips, viewport, clear, order, enabled).
    void SetCamera(CameraId camera, const CameraDesc& desc);
    // Sets a camera's pose; it looks along rotation * +z.
    void SetCameraPose(CameraId camera, const Vec3& position, const Quat& rotation);
    // Returns a camera's settings; null if invalid.
    const CameraDesc* camera(CameraId camera) const;
    // Returns the projection of a camera at its last pose into the current output size.
    CameraProjection cameraProjection(CameraId camera) const;
    // Returns the projection a camera with these settings would have at a pose (this output size).
    CameraProjection MakeProjection(const CameraDesc& desc, const Vec3& position, const Quat& rotation) const;

    // --- Particle effects ----------------------------------------------------------------------

    // Adds an effect, not playing.
    ParticleSystemId CreateParticles(const ParticleSettings& settings);
    void DestroyParticles(ParticleSystemId system);
    // Replaces the settings; live particles stay.
    void SetParticleSettings(ParticleSystemId system, const ParticleSettings& settings);
    // Returns the current settings; null if invalid.
    const ParticleSettings* particleSettings(ParticleSystemId system) const;
    // Sets the emitter pose (shape position and direction).
    void SetParticlePose(ParticleSystemId system, const Mat4& localToWorld);
    void SetParticlesVisible(ParticleSystemId system, bool visible);
    // Starts playing (after the start delay); nothing while already playing.
    void PlayParticles(ParticleSystemId system);
    // Stops emitting; with StopEmittingAndClear the live particles go too.
    void StopParticles(ParticleSystemId system, ParticleStopMode mode = ParticleStopMode::StopEmitting);
    // Removes the live particles.
    void ClearParticles(ParticleSystemId system);
    // Turns emission on or off (rain), keeping the effect playing.
    void SetParticleEmission(ParticleSystemId system, bool enabled);
    // Sets the emission rate [1/s, >= 0].
    void SetParticleRate(ParticleSystemId system, float perSecond);
    // Emits count particles at once.
    void EmitParticles(ParticleSystemId system, int count);
    // Returns playing, emitting, alive, stopped and the particle count.
    ParticleState particleState(ParticleSystemId system) const;
    // Fills out with the live particles as of the last Step (world positions, sizes); empty if invalid.
    void ReadParticles(ParticleSystemId system, std::vector<ParticlePoint>& out) const;

    // --- Trails --------------------------------------------------------------------------------

    TrailId CreateTrail(const TrailSettings& settings);
    void DestroyTrail(TrailId trail);
    void SetTrailSettings(TrailId trail, const TrailSettings& settings);
    const TrailSettings* trailSettings(TrailId trail) const;
    // Moves the trail's head (its object's position); adds points while emitting.
    void SetTrailHead(TrailId trail, const Vec3& position);
    // Adds a point now (a bounce).
    void AddTrailPoint(TrailId trail, const Vec3& position);
    void ClearTrail(TrailId trail);
    void SetTrailEmitting(TrailId trail, bool emitting);
    void SetTrailVisible(TrailId trail, bool visible);
    // Returns the number of live points.
    int trailPointCount(TrailId trail) const;

    // --- Text ----------------------------------------------------------------------------------

    // Loads a font file (FreeType) for text and labels.
    FontResult LoadFont(const FontDesc& desc);
    // Returns the default font (DejaVu Sans), loading it on first use; none if it cannot be loaded.
    FontId defaultFont();
    // Returns the default bold font (DejaVu Sans Bold), loading it on first use.
    FontId defaultBoldFont();
    // Returns the extent of text at line height size [px]; zeros without a font.
    TextExtent MeasureText(FontId font, std::string_view utf8, float size);

    // Adds a world-space text label.
    TextLabelId CreateTextLabel(const TextLabelDesc& desc);
    void DestroyTextLabel(TextLabelId label);
    // Replaces a label's description (text, font, size, colour, alignment, pose, visibility).
    void SetTextLabel(TextLabelId label, const TextLabelDesc& desc);
    // Sets the label's text; an empty text clears it.
    void SetTextLabelText(TextLabelId label, std::string text);
    void SetTextLabelTransform(TextLabelId label, const Mat4& localToWorld);
    void SetTextLabelColor(TextLabelId label, Color color);
    void SetTextLabelVisible(TextLabelId label, bool visible);
    // Returns a label's description with its current values; null if invalid.
    const TextLabelDesc* textLabel(TextLabelId label) const;

    // Queues screen text for the next Render (drawn over the scene, in call order).
    void DrawScreenText(const ScreenText& text);
    // Queues a screen rectangle for the next Render (drawn over the scene, in call order).
    void DrawScreenQuad(const ScreenQuad& quad);
    // Queues a screen triangle fan (radial fills) for the next Render.
    void DrawScreenFan(const ImmediateFan& fan);
    // Queues a world-space quad, fan or text for the next Render (world canvases); every camera
    // draws them, depth-tested, after the scene's blended batches.
    void DrawWorldQuad(const WorldQuad& quad);
    void DrawWorldFan(const ImmediateFan& fan);
    void DrawWorldText(const WorldText& text);

    // --- Debug overlay -------------------------------------------------------------------------

    // Shows or hides the overlay with draw calls, triangles and frame time (F3 in the window).
    void SetDebugOverlay(bool visible);
    bool debugOverlay() const;

    // --- Stepping and drawing ------------------------------------------------------------------

    // Advances particles, trails and shader time by dt [s, scaled, >= 0]. Once a frame, before Render.
    void Step(float dt);
    // Draws every enabled camera in depth order, then the screen overlay; returns the frame's costs.
    FrameStats Render();
    // Drops what was queued for this frame (screen and world overlay items) without drawing.
    void DiscardFrame();
    // Returns the costs of the last Render.
    const FrameStats& lastFrameStats() const;
    // Copies the last rendered frame (output size, rows top first). Unsupported when nothing is drawn.
    virtual RenderStatus Capture(Image& out) = 0;

protected:
    Renderer();
    // Draws one frame from the state; called by Render.
    virtual FrameStats DrawFrame(RenderState& state) = 0;
    RenderState& state() { return *state_; }
    const RenderState& state() const { return *state_; }

private:
    void QueueOverlay();
    std::unique_ptr<RenderState> state_;
};

}  // namespace sw
