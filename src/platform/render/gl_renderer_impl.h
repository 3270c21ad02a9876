#pragma once
// Private to the GL backend: GL objects and the per-frame passes of GlRenderer.
// Included only by gl_renderer*.cpp.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/batch_builder.h"
#include "platform/render/corner_draws.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_state.h"

namespace sw {

namespace gl {

class CornerAtlas;

// The texture unit of the corner atlas (0 and 1: material textures, 2: the shadow map).
constexpr int kCornerAtlasUnit = 3;

// Uniform locations a program may have (-1 when it does not).
struct Program {
    GLuint id = 0;
    GLint viewProj = -1, time = -1, shadowMatrix = -1, sunDir = -1, sunColor = -1, ambientTop = -1,
          ambientBottom = -1, pointCount = -1, pointPosRange = -1, pointColor = -1, tex0 = -1, tex1 = -1,
          hasTex0 = -1, hasTex1 = -1, shadowMap = -1, shadowMode = -1, shadowTexel = -1, cameraPos = -1,
          fogColor = -1, fogDensity = -1, texBias = -1, matrix = -1, camRight = -1, camUp = -1,
          invViewProj = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, sprite = -1, shadowTexelUv = -1,
          corners = -1, pulled = -1, runEnds = -1, runSlots = -1, textures = -1;
};

// The screen overlay draws up to kOverlayRuns consecutive runs of up to kOverlayTextures
// textures in one call, from units kOverlayFirstUnit on (units no other pass uses).
constexpr int kOverlayRuns = 64;
constexpr int kOverlayTextures = 8;
constexpr int kOverlayFirstUnit = 8;

struct MeshGpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint32_t version = 0;
};

struct TextureGpu {
    GLuint id = 0;
    uint32_t version = 0;
    bool fullResolution = true;
    bool mipmaps = false;
};

// A framebuffer with a colour and a depth attachment.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    bool colorIsTexture = false;
    int width = 0, height = 0, samples = 0;
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

struct ParticleInstance {
    Vec4 positionSize;  // xyz world position, w size [m]
    Vec4 color;
    Vec4 params;        // x rotation [deg], y dissolve 0..1, z random seed
    Vec4 streak;        // xyz the streak's length along the motion [m, world], w 1 for a streak
};

// A run of sprite vertices drawn with one texture and blend mode.
struct SpriteRun {
    GLuint texture = 0;
    BlendMode blend = BlendMode::Alpha;
    uint32_t first = 0, count = 0;
    bool depthTest = true;
    int mode = 0;  // 0 textured or plain, 1 soft trail edges
};

struct ParticleRun {
    GLuint texture = 0;
    BlendMode blend = BlendMode::Additive;
    uint32_t first = 0, count = 0;
};

// Lights of this frame, in the form the shaders read.
struct FrameLights {
    Vec3 sunDirection{0, -1, 0};  // the way light travels
    Vec3 sunColor{0, 0, 0};       // colour × intensity
    bool sunShadows = false;
    Vec3 ambientTop{0.4f, 0.4f, 0.4f}, ambientBottom{0.2f, 0.2f, 0.2f};
    int pointCount = 0;
    Vec4 pointPosRange[8];
    Vec3 pointColor[8];
};

// Links a program of GLSL 3.30 sources (the shared header and noise functions before each);
// false with the log.
bool LinkProgram(Program& p, const char* vertex, const char* fragment, std::string& error);

// Builds every program; false with the compile or link log.
bool BuildPrograms(Program mesh[kShaderKindCount], Program& shadow, Program& sky, Program& particle,
                   Program& sprite, std::string& error);
// The overlay's merged program (false: the overlay draws run by run).
bool BuildOverlayProgram(Program& overlay, std::string& error);

}  // namespace gl

struct GlRenderer::Impl {
    SdlWindow* window = nullptr;

    gl::Program mesh[kShaderKindCount];
    gl::Program shadow, sky, particle, sprite;
    gl::Program overlay;  // id 0 when it did not build

    GLuint instanceBuffer = 0, shadowInstanceBuffer = 0;
    GLuint particleVao = 0, particleBuffer = 0;
    GLuint spriteVao = 0, spriteBuffer = 0;
    GLuint emptyVao = 0;
    GLuint whiteTexture = 0;

    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    gl::Target scene, sceneResolve, output;

    std::unordered_map<uint32_t, gl::MeshGpu> meshes;
    std::unordered_map<uint32_t, gl::TextureGpu> textures;

    BatchBuilder builder;
    DrawList drawList;
    ShadowList shadowList;
    std::unique_ptr<gl::CornerAtlas> cornerAtlas;  // null when its program did not build
    CornerDrawList cornerShadows;
    MergedDrawList mergedDraws;
    bool mergeMeshes = true;  // shadow casters and scene batches of different meshes share draws
    bool mergeOverlay = true;  // consecutive overlay runs of a few textures share draws
    std::vector<gl::ParticleInstance> particleScratch;
    std::vector<gl::ParticleRun> particleRuns;
    std::vector<gl::SpriteVertex> spriteScratch;
    std::vector<gl::SpriteRun> spriteRuns;
    std::vector<GlyphQuad> glyphScratch;

    FrameStats stats;
    gl::FrameLights lights;
    Mat4 shadowMatrix{1.0f};
    bool shadowsThisFrame = false;
    bool haveFrame = false;
    float sceneScale = 1.0f;

    // Resources (gl_renderer.cpp).
    bool Init(std::string& error);
    void Shutdown();
    void ReleaseDropped(RenderState& state);
    const gl::MeshGpu* Mesh(RenderState& state, uint32_t id);
    GLuint Texture(RenderState& state, uint32_t id);
    void EnsureTargets(RenderState& state);
    void EnsureShadowMap(int size);

    // Passes (gl_renderer_passes.cpp).
    void GatherLights(RenderState& state, const CameraProjection& view);
    void ShadowPass(RenderState& state, const CameraProjection& view);
    void DrawShadowBatch(RenderState& state, const ShadowBatch& b);
    void CameraPass(RenderState& state, const CameraRecord& camera, const CameraProjection& view);
    void SkyPass(RenderState& state, const CameraProjection& view);
    void MeshPass(RenderState& state, const CameraProjection& view);
    void ParticlePass(RenderState& state, const CameraProjection& view);
    void SpritePass(RenderState& state, const CameraProjection& view);
    void OverlayPass(RenderState& state);
    void Resolve();
    void BindFrameUniforms(const gl::Program& p, RenderState& state, const CameraProjection& view);
    void DrawSpriteRuns(const Mat4& matrix, const std::vector<gl::SpriteRun>& runs);
    // Draws the overlay's runs (alpha-blended, textured or plain) a few at a time.
    void DrawOverlayMerged(const Mat4& matrix, const std::vector<gl::SpriteRun>& runs);
};

}  // namespace sw
