#pragma once
// Small types of the render service: handles, enums, descriptions, parameter and result structs.
// Library-free: std, our maths and our own types only. See render.h for the service itself.
//
// Coordinates: world space follows the engine (+x right, +y up, +z forward, metres).
// Screen points are window pixels with the origin at the bottom-left corner, y up;
// viewport points are the same in 0..1 of the camera's viewport rectangle.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/math.h"

namespace sw {

template <class T>
class TypeBuilder;

// An opaque handle; 0 means "none". Handles of destroyed things never come back to life.
template <class Tag>
struct RenderHandle {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RenderHandle, RenderHandle) = default;
};

using MeshId = RenderHandle<struct MeshTag>;
using TextureId = RenderHandle<struct TextureTag>;
using MaterialId = RenderHandle<struct MaterialTag>;
using RenderObjectId = RenderHandle<struct RenderObjectTag>;
using LightId = RenderHandle<struct LightTag>;
using CameraId = RenderHandle<struct CameraTag>;
using ParticleSystemId = RenderHandle<struct ParticleSystemTag>;
using TrailId = RenderHandle<struct TrailTag>;
using TextLabelId = RenderHandle<struct TextLabelTag>;
using FontId = RenderHandle<struct FontTag>;

// What a call that can fail for different reasons reports.
enum class RenderStatus {
    Ok,
    InvalidHandle,   // the handle is 0, destroyed or of another renderer
    FileNotFound,    // a font or image file could not be opened
    BadData,         // the file or the data given is malformed
    Unsupported,     // the backend cannot do it (no GL context, missing feature)
};

// Returns a short English name of a status ("ok", "invalid handle", ...).
const char* ToString(RenderStatus status);

// ---------------------------------------------------------------------------------------------
// Meshes

// An axis-aligned box [m].
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

// One vertex: position [m], normal (length 1), texture coordinate, vertex colour (multiplies the material colour).
struct MeshVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    Color color{1, 1, 1, 1};
};

// A range of indices drawn with one material slot.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// A triangle mesh on the CPU. Material slot i draws submesh min(i, last): extra materials draw the last one again.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;   // three per triangle
    std::vector<SubMesh> submeshes;  // empty means one submesh covering all indices
    Bounds bounds;                   // filled by MeshBuilder; RecomputeBounds() after editing by hand

    // Returns the number of triangles of all submeshes.
    uint32_t triangleCount() const { return static_cast<uint32_t>(indices.size() / 3); }
    // Recomputes bounds from the vertices.
    void RecomputeBounds();
};

// Facts about a mesh the renderer holds.
struct MeshInfo {
    uint32_t vertexCount = 0;
    uint32_t triangleCount = 0;
    uint32_t submeshCount = 0;
    Bounds bounds;
};

// ---------------------------------------------------------------------------------------------
// Textures

// An RGBA8 image, rows top first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    // Returns the colour of pixel (x, y), y counted from the top row [0..1 per channel].
    Color Pixel(int x, int y) const;
};

struct TextureDesc {
    Image image;
    bool linearFilter = true;  // false: nearest (pixel art, atlases of flat colours)
    bool repeat = true;        // false: clamp to edge
    bool mipmaps = true;
    std::string name;
};

// ---------------------------------------------------------------------------------------------
// Materials

// Shader kinds. Each kind reads its own named parameters (see shader_layout.h for the table):
//  Lit        flat-shaded colour and optional texture, sun, ambient, point lights, shadows.
//  Unlit      colour and texture, no lighting.
//  Fill       bottom-up fill: below _fillAmount × _ySize (with a wavy line) the fill colour or texture,
//             above it the base colour (discarded when the base colour's alpha is 0).
//  SeeThrough flat rim-lit silhouette; with "_ZTest" 5 (greater) it shows only where hidden.
//  Wobble     lit, vertices displaced along the normal by "_Amp".
//  Dissolve   lit, fragments cut by noise over "_DISSOLVETIME" and above "_CutoffHeight".
//  Ground     lit tiles with grid lines in world space, for floors.
//  Particle   unlit soft sprite (or texture) for particle effects and trails; honours "_DISSOLVETIME".
enum class ShaderKind { Lit, Unlit, Fill, SeeThrough, Wobble, Dissolve, Ground, Particle };
inline constexpr int kShaderKindCount = 8;

// Returns the name of a shader kind ("Lit", "Fill", ...).
const char* ToString(ShaderKind kind);

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Depth comparisons as the "_ZTest" parameter numbers them.
enum class DepthTest {
    Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8
};

struct MaterialDesc {
    ShaderKind kind = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;   // transparent kinds usually turn it off
    int queue = 0;            // draw order among materials of the same blend class, lower first
    std::optional<Color> color; // initial "_Color"; none: the kind's default
    std::string name;
};

// ---------------------------------------------------------------------------------------------
// Render objects (one mesh drawn with a list of materials)

struct RenderObjectDesc {
    MeshId mesh;
    std::vector<MaterialId> materials;  // shared materials; writes through the object make its own instances
    Mat4 localToWorld{1.0f};
    bool visible = true;
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;  // 0..31, tested against a camera's culling mask
};

// ---------------------------------------------------------------------------------------------
// Lights

enum class LightKind { Directional, Point };

struct LightDesc {
    LightKind kind = LightKind::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;  // [>= 0]; the thunder flash uses 100
    float range = 10.0f;     // point lights [m, > 0]
    bool enabled = true;
    bool castShadows = true; // directional lights only
    std::string name;
};

// ---------------------------------------------------------------------------------------------
// Cameras

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

struct CameraDesc {
    float fieldOfView = 60.0f;  // vertical [deg, 1..179]
    float nearClip = 0.3f;      // [m, > 0]
    float farClip = 1000.0f;    // [m, > nearClip]
    bool orthographic = false;
    float orthographicSize = 5.0f;        // half the view height [m]
    Vec4 viewport{0, 0, 1, 1};            // x, y, width, height in 0..1 of the output
    int depth = 0;                        // cameras draw in increasing depth
    CameraClear clear = CameraClear::Sky;
    Color background{0.5f, 0.7f, 0.9f, 1};
    uint32_t cullingMask = 0xffffffffu;   // bit per object layer
    bool enabled = true;
};

// A line in world space; direction has length 1.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// ---------------------------------------------------------------------------------------------
// Environment and quality

struct SkySettings {
    Color top{0.36f, 0.62f, 0.95f, 1};
    Color horizon{0.78f, 0.88f, 0.98f, 1};
    Color bottom{0.62f, 0.66f, 0.70f, 1};
    Color ambient{0.42f, 0.45f, 0.52f, 1};  // ambient light from above; half of it from below
    float fogDensity = 0.0f;                // exponential fog toward the horizon colour [1/m, >= 0]

    static void Describe(TypeBuilder<SkySettings>& t);  // authored fields (render_registration.cpp)
};

enum class ShadowQuality { Off, Hard, Soft };

// A rendering quality preset (one element of the game's preset arrays).
struct QualitySettings {
    ShadowQuality shadows = ShadowQuality::Hard;
    int shadowResolution = 1024;      // shadow map side [px]
    float shadowDistance = 40.0f;     // shadows drawn up to this far from the camera [m]
    float resolutionScale = 1.0f;     // 3D scene resolution relative to the output [0.25..2]
    int antiAliasing = 0;             // multisample count: 0, 2, 4 or 8
    bool fullTextureResolution = true; // false: textures sampled one mip level down
    std::string name;

    static void Describe(TypeBuilder<QualitySettings>& t);  // authored fields (render_registration.cpp)
};

// ---------------------------------------------------------------------------------------------
// Particles and trails

struct ColorKey {
    float time = 0;  // [0..1]
    Color color;
};

// A colour over normalised time; keys in increasing time. No keys means white.
struct ColorGradient {
    std::vector<ColorKey> keys;
    // Returns the colour at t [0..1], linearly between keys, held beyond the ends.
    Color Evaluate(float t) const;
    // Returns a gradient from a to b.
    static ColorGradient Between(Color a, Color b);
};

// A value drawn uniformly in [min, max] (min == max: constant).
struct FloatRange {
    float min = 0;
    float max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;      // since the cycle began [s]
    int count = 10;
    int cycles = 1;      // times the burst repeats
    float interval = 0.1f; // between repeats [s]
};

enum class EmitterShape { Point, Sphere, Hemisphere, Cone, Box };

// An effect's settings. Times in seconds of scaled time, as the world clock gives them.
struct ParticleSettings {
    float duration = 5.0f;      // length of one cycle [s, > 0]
    bool loop = true;
    float startDelay = 0.0f;    // before emission begins after Play [s]
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};  // [m/s] along the shape's direction
    FloatRange startSize{1.0f};   // [m]
    FloatRange startRotation{0.0f}; // [deg]
    Color startColor{1, 1, 1, 1};
    ColorGradient colorOverLifetime; // multiplies startColor; empty: constant
    float endSizeFactor = 1.0f;   // size multiplier reached at the end of life (linear)
    float gravity = 0.0f;         // multiplier of 9.81 m/s² downward
    float drag = 0.0f;            // velocity lost per second [1/s]
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;   // [1/s]
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25.0f;     // cone half angle [deg]
    float shapeRadius = 1.0f;     // [m]
    Vec3 shapeBox{1, 1, 1};       // [m]
    bool worldSpace = true;       // false: particles move with the emitter
    float stretch = 0.0f;         // > 0: drawn as a streak along the velocity, size + stretch × speed long [s]
    MaterialId material;          // a Particle kind material; none: the default soft additive sprite
    uint64_t seed = 0;            // 0: seeded from the handle, so runs repeat
};

// What an effect is doing.
struct ParticleState {
    bool playing = false;     // Play was called and the effect has not finished or been stopped
    bool emitting = false;    // new particles can appear now
    bool alive = false;       // playing, or particles still alive (the "is alive" test)
    bool stopped = true;      // not playing and no particles left ("has stopped")
    int particleCount = 0;
    float time = 0;           // within the current cycle [s]
};

enum class ParticleStopMode { StopEmitting, StopEmittingAndClear };

// A live particle where game code sees it (collision tests).
struct ParticlePoint {
    Vec3 position{0, 0, 0};  // [m, world], also for effects that simulate in emitter space
    float size = 1;          // [m] now, after the size over life
};

struct TrailSettings {
    float time = 5.0f;               // how long a point lives [s, >= 0]
    float minVertexDistance = 0.1f;  // a new point is added after the head moved this far [m]
    float startWidth = 1.0f;         // at the head [m]
    float endWidth = 0.0f;           // at the tail [m]
    ColorGradient color;             // head (0) to tail (1); empty: white
    bool emitting = true;
    MaterialId material;             // none: the default alpha-blended trail
};

// ---------------------------------------------------------------------------------------------
// Text

enum class TextAlign { Left, Center, Right };

struct FontDesc {
    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // fonts-dejavu-core
    int pixelSize = 48;  // rasterised glyph height; drawn text scales from it [px]
};

// Outcome of loading a font.
struct FontResult {
    RenderStatus status = RenderStatus::Ok;
    FontId font;
    std::string message;  // why it failed
};

struct TextLabelDesc {
    std::string text;             // UTF-8; '\n' breaks lines
    FontId font;                  // none: the default font
    float size = 0.5f;            // line height [m]
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool billboard = true;        // faces the camera; false: lies in the transform's xy plane facing -z
    Mat4 localToWorld{1.0f};      // anchor: the centre of the first line's baseline box
    bool visible = true;
};

// Screen text for one frame (the interface toolkit draws through this).
struct ScreenText {
    std::string text;          // UTF-8; '\n' breaks lines
    Vec2 position{0, 0};       // anchor [px, bottom-left origin]: the baseline of the first line
    float size = 32.0f;        // line height [px]
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    FontId font;               // none: the default font
    bool fromLineBottom = false; // position is the bottom of the first line's box, not its baseline
    float rotation = 0.0f;     // counter-clockwise about pivot [deg]
    Vec2 pivot{0, 0};          // [px]
};

// A vertex of immediate geometry: a point (screen pixels, or world metres) and its texture coordinate.
struct ImmediateVertex {
    Vec3 position{0, 0, 0};
    Vec2 uv{0, 0};
};

// A triangle fan for one frame (radial fills): vertices[0] is the hub, each later neighbour pair
// makes a triangle with it. Screen fans use x, y in pixels; world fans use metres.
struct ImmediateFan {
    std::vector<ImmediateVertex> vertices;
    Color color{1, 1, 1, 1};
    TextureId texture;         // none: flat colour
};

// A world-space textured quad for one frame (world canvases): corners in order around it.
struct WorldQuad {
    Vec3 corners[4]{};         // [m] bottom-left, bottom-right, top-right, top-left
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    Color color{1, 1, 1, 1};
    TextureId texture;         // none: flat colour
};

// World-space text for one frame, in the xy plane of localToWorld (x right, y up, read from -z).
struct WorldText {
    std::string text;
    Mat4 localToWorld{1.0f};   // anchor: the baseline of the first line at the alignment point
    float size = 0.5f;         // line height [m, before the matrix' scale]
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    FontId font;
};

// A screen rectangle for one frame: flat colour or textured, optionally turned about its pivot.
struct ScreenQuad {
    Vec2 min{0, 0};            // [px, bottom-left origin]
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};          // texture coordinates of min and max
    Vec2 uvMax{1, 1};
    Color color{1, 1, 1, 1};
    TextureId texture;         // none: flat colour
    float rotation = 0.0f;     // counter-clockwise [deg]
    Vec2 pivot{0.5f, 0.5f};    // in 0..1 of the rectangle
};

// Text metrics [px at the given size].
struct TextExtent {
    float width = 0;
    float height = 0;  // lines × line height
    int lines = 0;
};

// ---------------------------------------------------------------------------------------------
// Frames

// What one rendered frame cost.
struct FrameStats {
    int drawCalls = 0;        // every draw command issued, all passes
    int triangles = 0;        // triangles submitted, all passes
    int batches = 0;          // instanced mesh batches of the scene pass
    int visibleObjects = 0;   // render objects drawn after culling (each camera counted)
    int particles = 0;        // live particles drawn
    int shadowDrawCalls = 0;  // part of drawCalls spent on the shadow map
    int64_t atlasUploadBytes = 0;  // vertices and shapes sent to the GPU's vertex atlas
};

}  // namespace sw
