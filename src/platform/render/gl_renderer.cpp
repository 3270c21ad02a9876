// GlRenderer: creation, GPU copies of meshes and textures, render targets, frame orchestration,
// capture. The passes are in gl_renderer_passes.cpp, the shaders in gl_renderer_shaders.cpp.
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/gl_corner_atlas.h"
#include "platform/render/gl_renderer_impl.h"
#include "platform/render/sdl_window.h"

namespace sw {

namespace {

// The colour attachment is a texture or a renderbuffer depending on how MakeTarget built it, so
// the flag picks the matching delete call. Names of 0 are skipped, so a target that was never made
// can be passed.
void DeleteTarget(gl::Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) {
        if (t.colorIsTexture) glDeleteTextures(1, &t.color);
        else glDeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroing the names makes a second call do nothing and makes EnsureTargets see a target that
    // has to be built.
    t = {};
}

// Makes a framebuffer of the size; colour as a texture unless multisampled; depth when asked.
bool MakeTarget(gl::Target& t, int w, int h, int samples, bool depth) {
    // Freeing first lets a target be rebuilt in place at another size. It also clears
    // colorIsTexture, which the multisampled branch below does not set itself.
    DeleteTarget(t);
    t.width = w;
    t.height = h;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (samples > 0) {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    } else {
        t.colorIsTexture = true;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        // Depth must have the same sample count as colour, or the framebuffer is incomplete.
        if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    // The check reads the bound framebuffer, so it comes before the unbind. On failure the objects
    // stay in t, and the next DeleteTarget frees them.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Deleting GL objects needs the context current on this thread, so the renderer has to go before
// its window's context does.
GlRenderer::~GlRenderer() { impl_->Shutdown(); }

std::unique_ptr<GlRenderer> GlRenderer::Create(SdlWindow& window, GlRendererResult* result) {
    GlRendererResult local;
    GlRendererResult& r = result ? *result : local;
    auto impl = std::make_unique<Impl>();
    impl->window = &window;
    // The renderer owns the Impl before Init runs, so when Init fails the destructor still frees
    // what was built up to then. The constructor is private, hence new instead of make_unique.
    auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
    std::string error;
    if (!renderer->impl_->Init(error)) {
        r = {RenderStatus::Unsupported, error};
        return nullptr;
    }
    IVec2 size = window.drawableSize();
    renderer->SetOutputSize(size.x, size.y);
    r = {RenderStatus::Ok, {}};
    return renderer;
}

// Only an old context or a failed BuildPrograms makes this return false. A failed overlay program
// or atlas just turns that kind of merging off.
bool GlRenderer::Impl::Init(std::string& error) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The version is compared as one number: 3.2 gives 32 and is refused, 3.3 gives 33 and 4.1
    // gives 41, which pass.
    if (major * 10 + minor < 33) {
        error = "OpenGL 3.3 core is required, the context has " + std::to_string(major) + "." + std::to_string(minor);
        return false;
    }
    if (!gl::BuildPrograms(mesh, shadow, sky, particle, sprite, error)) return false;
    // Without it the overlay draws run by run, as it always could.
    std::string overlayError;
    // The reset puts id back to 0, the mark that there is no merged overlay program, whatever the
    // failed build left in it.
    if (!gl::BuildOverlayProgram(overlay, overlayError)) overlay = {};
    // Without the atlas the shadow pass draws each mesh on its own, as it always could.
    cornerAtlas = std::make_unique<gl::CornerAtlas>();
    std::string atlasError;
    if (!cornerAtlas->Init(atlasError)) cornerAtlas.reset();

    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &shadowInstanceBuffer);
    // No attributes are set up on this one. A core profile context needs some vertex array bound
    // for a draw, even when the shader reads no vertex input.
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    // Attributes 0 to 3 are the four Vec4 members of ParticleInstance in declaration order, so
    // attribute 2 starts two Vec4s in, at params. Reordering the struct changes what the shader
    // receives. The divisor of 1 steps them once per particle, not once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(gl::ParticleInstance),
                              reinterpret_cast<void*>(i * sizeof(Vec4)));
        glVertexAttribDivisor(i, 1);
    }

    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteBuffer);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this call, so spriteBuffer must be bound
    // before it. Later draws need only the vertex array.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          reinterpret_cast<void*>(offsetof(gl::SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          reinterpret_cast<void*>(offsetof(gl::SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(gl::SpriteVertex),
                          reinterpret_cast<void*>(offsetof(gl::SpriteVertex, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. With just one level uploaded the texture would
    // be incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // These settings hold for the whole context: pixel rows are read and written without padding,
    // which is how Texture and Capture lay out their buffers.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Meshes wind so that cross(b - a, c - a) points out; with the view's z flip that is clockwise.
    glFrontFace(GL_CW);
    // Empties the error queue, so a later glGetError does not report something left over from
    // setup.
    while (glGetError() != GL_NO_ERROR) {
    }
    return true;
}

// Also runs after an Init that stopped early: the GL delete calls ignore names of 0, so objects
// not yet made need no test. The buffer and vertex array names are not cleared here, so it is
// meant to run once.
void GlRenderer::Impl::Shutdown() {
    if (cornerAtlas) cornerAtlas->Shutdown();
    cornerAtlas.reset();
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    meshes.clear();
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    for (auto* p : {&shadow, &sky, &particle, &sprite})
        if (p->id) glDeleteProgram(p->id);
    for (auto& p : mesh)
        if (p.id) glDeleteProgram(p.id);
    GLuint buffers[] = {instanceBuffer, shadowInstanceBuffer, particleBuffer, spriteBuffer};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {emptyVao, particleVao, spriteVao};
    glDeleteVertexArrays(3, vaos);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    DeleteTarget(scene);
    DeleteTarget(sceneResolve);
    DeleteTarget(output);
}

// ---------------------------------------------------------------------------------------------
// GPU copies

void GlRenderer::Impl::ReleaseDropped(RenderState& state) {
    for (uint32_t id : state.releasedMeshes) {
        // The atlas keeps its own ranges by mesh id, so it is told before the lookup below, which
        // skips meshes that have no buffers of their own.
        if (cornerAtlas) cornerAtlas->Forget(id);
        auto it = meshes.find(id);
        if (it == meshes.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
        meshes.erase(it);
    }
    for (uint32_t id : state.releasedTextures) {
        auto it = textures.find(id);
        if (it == textures.end()) continue;
        glDeleteTextures(1, &it->second.id);
        textures.erase(it);
    }
    // The ids are handled once. Left in the lists, they would drop the copies again on the next
    // frame.
    state.releasedMeshes.clear();
    state.releasedTextures.clear();
}

// Copies a mesh to the GPU on first use and again when its record's version differs; otherwise it
// returns the existing copy. Null means the id has no record. The pointer stays good while other
// meshes are added, but not once ReleaseDropped erases this one.
const gl::MeshGpu* GlRenderer::Impl::Mesh(RenderState& state, uint32_t id) {
    const MeshRecord* rec = state.meshes.Get(id);
    if (!rec) return nullptr;
    gl::MeshGpu& m = meshes[id];
    if (m.version == rec->version) return &m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
    }
    // The element buffer binding is stored in the vertex array, so this bind has to come before
    // the one for m.ebo. A changed mesh keeps its names and gets new storage, so its vertex and
    // index counts may differ.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, rec->data.vertices.size() * sizeof(MeshVertex), rec->data.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, rec->data.indices.size() * sizeof(uint32_t), rec->data.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // Unbound so that a later element buffer bind does not replace the one stored in this mesh's
    // vertex array.
    glBindVertexArray(0);
    m.version = rec->version;
    return &m;
}

// Returns 0 for id 0 and for an id without a record, so callers must handle having no texture.
// When it uploads, it replaces the 2D texture bound on the active unit.
GLuint GlRenderer::Impl::Texture(RenderState& state, uint32_t id) {
    if (id == 0) return 0;
    const TextureRecord* rec = state.textures.Get(id);
    if (!rec) return 0;
    gl::TextureGpu& t = textures[id];
    uint32_t version = rec->currentVersion();
    if (t.id && t.version == version) return t.id;
    const Image& img = rec->image();
    // Images are stored top row first; GL's first row is the bottom one.
    std::vector<uint8_t> flipped(img.rgba.size());
    const size_t row = static_cast<size_t>(img.width) * 4;
    // Copies whole rows in reverse: with a height of 4, row 0 comes from row 3 and row 3 from row
    // 0.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&flipped[y * row], &img.rgba[(img.height - 1 - y) * row], row);
    bool fresh = t.id == 0;
    if (fresh) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        const TextureDesc& d = rec->desc;
        t.mipmaps = d.mipmaps;
        // A mipmap filter is chosen only when levels are generated below; on a texture with a
        // single level it would make the texture incomplete.
        GLint minFilter = d.linearFilter ? (d.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                                         : (d.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, d.linearFilter ? GL_LINEAR : GL_NEAREST);
        GLint wrap = d.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    } else {
        // Reuses the storage, filters and wrap mode set on the first upload, so this path relies
        // on the image keeping its width and height.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    }
    // Done after every upload, since the smaller levels would otherwise still show the old
    // picture.
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    t.version = version;
    return t.id;
}

// ---------------------------------------------------------------------------------------------
// Targets

void GlRenderer::Impl::EnsureTargets(RenderState& state) {
    const QualitySettings& q = state.quality;
    int outW = state.outputSize.x, outH = state.outputSize.y;
    sceneScale = q.resolutionScale;
    // An output of 1920 x 1080 at scale 0.75 gives a scene of 1440 x 810. The lower bound of 1
    // keeps a tiny output or scale from rounding to an empty target.
    int w = std::max(1, static_cast<int>(std::lround(outW * sceneScale)));
    int h = std::max(1, static_cast<int>(std::lround(outH * sceneScale)));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int samples = std::min(q.antiAliasing, static_cast<int>(maxSamples));
    // A setting of 8 on a context that allows 4 becomes 4. A setting of 1 becomes 0, which
    // MakeTarget takes as the plain texture path.
    if (samples < 2) samples = 0;
    if (scene.width != w || scene.height != h || scene.samples != samples || !scene.fbo) {
        if (!MakeTarget(scene, w, h, samples, true) && samples > 0) MakeTarget(scene, w, h, 0, true);
    }
    // GL cannot scale while it resolves samples: both rectangles must have the same size. A
    // multisampled scene of another size than the output therefore needs a single-sample copy in
    // between.
    bool needResolve = scene.samples > 0 && (w != outW || h != outH);
    if (needResolve && (sceneResolve.width != w || sceneResolve.height != h || !sceneResolve.fbo))
        MakeTarget(sceneResolve, w, h, 0, false);
    // Resolve goes by whether this framebuffer exists, so a stale one must not be left behind.
    if (!needResolve && sceneResolve.fbo) DeleteTarget(sceneResolve);
    if (output.width != outW || output.height != outH || !output.fbo) MakeTarget(output, outW, outH, 0, false);
}

void GlRenderer::Impl::EnsureShadowMap(int size) {
    if (shadowSize == size && shadowFbo) return;
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    shadowSize = size;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a reference depth with the stored one and passes when it is less or equal.
    // With the linear filter, neighbouring comparison results can be blended, which softens shadow
    // edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; otherwise GL
    // 3.3 may call the framebuffer incomplete. The setting belongs to this framebuffer and stays
    // with it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Impl::Resolve() {
    GLuint src = scene.fbo;
    if (sceneResolve.fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneResolve.fbo);
        glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, scene.width, scene.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        src = sceneResolve.fbo;
    }
    // Equal sizes copy pixel for pixel, and other sizes are smoothed. A scene that is still
    // multisampled gets here only with equal sizes, because EnsureTargets otherwise provides
    // sceneResolve.
    bool same = scene.width == output.width && scene.height == output.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.fbo);
    glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, output.width, output.height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
}

// ---------------------------------------------------------------------------------------------
// Frame

FrameStats GlRenderer::DrawFrame(RenderState& state) {
    Impl& g = *impl_;
    g.stats = {};
    // Runs before the atlas's BeginFrame, so that its decision to drop the atlas already counts
    // the released meshes as gone.
    g.ReleaseDropped(state);
    if (g.cornerAtlas) g.cornerAtlas->BeginFrame();
    g.EnsureTargets(state);

    // Enabled cameras in depth order (creation order among equals).
    std::vector<std::pair<int, const CameraRecord*>> cams;
    // The list holds pointers into the camera records, so cameras must not be added or removed
    // until the frame is drawn.
    state.cameras.ForEach([&](uint32_t, const CameraRecord& c) {
        if (c.desc.enabled) cams.push_back({c.desc.depth, &c});
    });
    std::stable_sort(cams.begin(), cams.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // glClear obeys the colour mask, depth mask and scissor test, and passes may leave these
    // changed. They are reset so that the clear covers the whole target.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, g.scene.fbo);
    glViewport(0, 0, g.scene.width, g.scene.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    g.shadowsThisFrame = false;
    // All cameras draw into the same scene target, so a later one lands on top of what earlier
    // ones drew. The lights are gathered again for each view.
    for (size_t i = 0; i < cams.size(); ++i) {
        const CameraRecord& cam = *cams[i].second;
        CameraProjection view = CameraProjection::Make(cam.desc, cam.position, cam.rotation, Vec2{state.outputSize});
        g.GatherLights(state, view);
        // The shadow map follows the first camera that draws a scene.
        if (!g.shadowsThisFrame && i == 0) g.ShadowPass(state, view);
        g.CameraPass(state, cam, view);
    }

    // The scissor test also clips framebuffer blits, so one left on would cut off the copies
    // below.
    glDisable(GL_SCISSOR_TEST);
    g.Resolve();
    // Comes after Resolve, which overwrites the whole output and would erase an overlay drawn
    // earlier.
    g.OverlayPass(state);

    if (!g.window->offscreen()) {
        IVec2 size = g.window->drawableSize();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.output.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Scales if the window's drawable size differs from the output size.
        glBlitFramebuffer(0, 0, g.output.width, g.output.height, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    g.haveFrame = true;
    // Read after the passes, since the atlas adds up its uploads from BeginFrame on.
    if (g.cornerAtlas) g.stats.atlasUploadBytes = static_cast<int64_t>(g.cornerAtlas->uploadedBytes());
    return g.stats;
}

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::SetMeshMerging(bool on) { impl_->mergeMeshes = on; }

void GlRenderer::SetOverlayMerging(bool on) { impl_->mergeOverlay = on; }

std::string GlRenderer::deviceDescription() const {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, for example without a current context, and building a string
    // from null is undefined, hence the "?".
    return std::string(version ? version : "?") + " | " + (renderer ? renderer : "?");
}

// Gives Unsupported until a first frame has been drawn. The read waits for the GPU to finish that
// frame, so it is costly to call often.
RenderStatus GlRenderer::Capture(Image& out) {
    Impl& g = *impl_;
    if (!g.haveFrame || !g.output.fbo) return RenderStatus::Unsupported;
    out.width = g.output.width;
    out.height = g.output.height;
    // The cast comes first so that the product is worked out in size_t, not in int.
    std::vector<uint8_t> raw(static_cast<size_t>(out.width) * out.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.output.fbo);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(out.width) * 4;
    // glReadPixels delivers the bottom row first, so the rows are reversed here, the counterpart
    // of the flip in Texture.
    for (int y = 0; y < out.height; ++y) std::memcpy(&out.rgba[y * row], &raw[(out.height - 1 - y) * row], row);
    return RenderStatus::Ok;
}

}  // namespace sw
