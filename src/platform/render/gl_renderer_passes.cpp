// GlRenderer's passes: lights, shadow map, sky, instanced mesh batches, particles, trails and
// world text, screen overlay.
#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/exposure.h"
#include "platform/render/gl_corner_atlas.h"
#include "platform/render/gl_renderer_impl.h"

namespace sw {

namespace {

// Maps the engine's depth comparison to its GL constant. A value that matches no case falls
// through to GL_LEQUAL, the comparison the sky, particle and sprite passes also use.
GLenum ToGl(DepthTest d) {
    switch (d) {
        case DepthTest::Never: return GL_NEVER;
        case DepthTest::Less: return GL_LESS;
        case DepthTest::Equal: return GL_EQUAL;
        case DepthTest::LessEqual: return GL_LEQUAL;
        case DepthTest::Greater: return GL_GREATER;
        case DepthTest::NotEqual: return GL_NOTEQUAL;
        case DepthTest::GreaterEqual: return GL_GEQUAL;
        case DepthTest::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// Both blended modes weight the source by its alpha; they differ in what stays of the target. With
// alpha 0.25, Alpha gives 0.25 of the source plus 0.75 of the target, while Additive keeps the
// whole target and adds to it. Blending stays enabled after a blended draw, so passes switch it
// off when they finish.
void ApplyBlend(BlendMode b) {
    switch (b) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
}

void ApplyCull(CullMode c) {
    if (c == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(c == CullMode::Back ? GL_BACK : GL_FRONT);
}

// Points instance attributes 4.. at a buffer range; the rest of the 8 are switched off.
void BindInstances(GLuint buffer, size_t offset, GLsizei stride, int count) {
    // The attribute setup is stored in the bound vertex array, and each pointer takes the buffer
    // bound to GL_ARRAY_BUFFER at the time of the call. The caller must therefore bind the mesh's
    // vertex array first, and this bind has to come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (int i = 0; i < 8; ++i) {
        GLuint loc = 4 + i;
        if (i < count) {
            glEnableVertexAttribArray(loc);
            // The byte offset carries the batch's first instance, so every batch sets its pointers
            // again. With a divisor of 1 the attribute steps once per instance instead of once per
            // vertex.
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + i * sizeof(Vec4)));
            glVertexAttribDivisor(loc, 1);
        } else {
            // The same mesh vertex array serves the scene pass with 8 attributes and the shadow
            // pass with 3. With a count of 3, locations 4 to 6 are set and 7 to 11 are switched
            // off; otherwise they would go on reading the scene's instance buffer at an old
            // offset.
            glDisableVertexAttribArray(loc);
        }
    }
}

template <class T>
void Upload(GLuint buffer, const std::vector<T>& data) {
    // The buffer stays bound to GL_ARRAY_BUFFER on return. Allocating with a null pointer gives
    // the buffer new storage, so draws already queued keep the old contents and the driver need
    // not wait for them. An empty vector leaves a buffer of size zero.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(T), nullptr, GL_STREAM_DRAW);  // orphan
    if (!data.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, data.size() * sizeof(T), data.data());
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }
Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A streak's length along the particle's motion in world space; w 0 keeps a round sprite.
Vec4 Streak(const ParticleSettings& s, const Mat4& pose, const Particle& p, float size) {
    if (s.stretch <= 0) return Vec4{0, 0, 0, 0};
    // World-space particles already store a world velocity. Local ones go through the upper 3x3 of
    // the pose, which turns and scales the vector but leaves out the translation.
    Vec3 v = s.worldSpace ? p.velocity : Mat3{pose} * p.velocity;
    float speed = glm::length(v);
    if (speed < 1e-4f) return Vec4{0, 0, 0, 0};
    // The length grows with speed: size 0.2, stretch 0.1 and speed 4 give 0.2 + 0.4 = 0.6. The
    // particle vertex shader takes w above 0.5 as the sign to build a streak instead of a rotated
    // sprite.
    return Vec4{v / speed * (size + s.stretch * speed), 1};
}

void PushQuad(std::vector<gl::SpriteVertex>& out, const Vec3 p[4], const Vec2 uv[4], const Color c[4]) {
    // The corners must run around the quad, since the two triangles share the diagonal from 0 to
    // 2. Each quad adds six vertices, as the sprite draws use no index buffer.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) out.push_back({p[i], uv[i], c[i]});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lights and shadows

void GlRenderer::Impl::GatherLights(RenderState& state, const CameraProjection& view) {
    lights = {};
    bool haveSun = false;
    struct Point {
        float distance;
        Vec4 posRange;
        Vec3 color;
    };
    std::vector<Point> points;
    state.lights.ForEach([&](uint32_t, const LightRecord& l) {
        // Unlit records are dropped before the sun is chosen, so a disabled directional light
        // cannot take the sun's place from a later enabled one.
        if (!l.desc.enabled || l.desc.intensity <= 0) return;
        Vec3 color = Rgb(l.desc.color) * Exposure::LightIntensity(l.desc.intensity);
        if (l.desc.kind == LightKind::Directional) {
            if (haveSun) return;  // the first enabled directional light is the sun
            haveSun = true;
            lights.sunDirection = glm::normalize(l.direction());
            lights.sunColor = color;
            lights.sunShadows = l.desc.castShadows;
        } else {
            points.push_back({glm::distance(l.position, view.position), Vec4{l.position, l.desc.range}, color});
        }
    });
    // Nearest to the camera first, because only the front of the list is kept. The stable sort
    // leaves lights at equal distance in the order they were visited, so the cut between them does
    // not depend on the sort.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.distance < b.distance; });
    // The limit of 8 is the size of uPointPosRange and uPointColor in the mesh fragment shader,
    // and the numbers have to change together. With 11 point lights the 8 nearest are used and the
    // other 3 give no light for this camera.
    lights.pointCount = static_cast<int>(std::min<size_t>(points.size(), 8));
    for (int i = 0; i < lights.pointCount; ++i) {
        lights.pointPosRange[i] = points[i].posRange;
        lights.pointColor[i] = points[i].color;
    }
    Vec3 ambient = Rgb(state.sky.ambient);
    lights.ambientTop = ambient;
    // Surfaces facing down get a dimmer ambient with a little of the lower sky in it. An ambient
    // of 0.4 and a sky bottom of 0.2 give 0.22 + 0.02 = 0.24. The shader blends between this and
    // ambientTop by the height of the normal.
    lights.ambientBottom = ambient * 0.55f + Rgb(state.sky.bottom) * 0.1f;
}

void GlRenderer::Impl::ShadowPass(RenderState& state, const CameraProjection& view) {
    const QualitySettings& q = state.quality;
    // Reads the sun that GatherLights chose, so that has to run first. Returning here leaves
    // shadowsThisFrame as it was; this method only ever sets it to true, once the map is complete.
    if (q.shadows == ShadowQuality::Off || !lights.sunShadows || lights.sunColor == Vec3{0, 0, 0}) return;
    EnsureShadowMap(q.shadowResolution);
    Mat4 lightViewProj = BatchBuilder::ShadowViewProjection(lights.sunDirection, view, q.shadowDistance, shadowSize);

    builder.BuildShadows(state, lightViewProj, shadowList);
    const bool merge = mergeMeshes && cornerAtlas;
    if (merge) {
        MergeShadowsByShape(
            shadowList, [&](const ShadowBatch& b) { return cornerAtlas->Find(state, b.mesh, b.firstIndex, b.indexCount); },
            cornerShadows);
    }
    // The per-batch draws read this buffer, so the upload is skipped only when the atlas took
    // every batch. Leftovers need the whole list, since their firstInstance counts from its start.
    if (!merge || !cornerShadows.leftovers.empty()) Upload(shadowInstanceBuffer, shadowList.instances);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    // glClear obeys both the scissor box and the depth mask. With the scissor test left on, only
    // part of the map would be cleared, and with depth writes off none of it would.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both sides of a surface cast, so open or single-sided meshes throw a shadow whichever way
    // they face the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so a surface does not
    // shadow itself. It adds to the normal offset in the mesh vertex shader and the small depth
    // bias in Shadow(); changing one of the three shifts the balance between speckles and detached
    // shadows.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadow.id);
    glUniformMatrix4fv(shadow.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    if (merge) {
        for (size_t i : cornerShadows.leftovers) DrawShadowBatch(state, shadowList.batches[i]);
        // Only the atlas draws are counted from the return value; DrawShadowBatch has already
        // counted each leftover itself.
        const int draws = cornerAtlas->Draw(cornerShadows, shadow, stats.triangles);
        stats.drawCalls += draws;
        stats.shadowDrawCalls += draws;
    } else {
        for (const ShadowBatch& b : shadowList.batches) DrawShadowBatch(state, b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    // Moves light clip space from -1..1 to the 0..1 range of texture coordinates and depth. On
    // each axis -1 becomes -0.5 + 0.5 = 0 and 1 becomes 0.5 + 0.5 = 1. The scale is applied first,
    // then the shift.
    const Mat4 bias = glm::translate(Mat4{1.0f}, Vec3{0.5f}) * glm::scale(Mat4{1.0f}, Vec3{0.5f});
    shadowMatrix = bias * lightViewProj;
    shadowsThisFrame = true;
}

// One caster batch from its own mesh (the shadow program bound).
void GlRenderer::Impl::DrawShadowBatch(RenderState& state, const ShadowBatch& b) {
    // A batch whose mesh cannot be resolved is left out before any state changes, and the
    // statistics do not count it.
    const gl::MeshGpu* m = Mesh(state, b.mesh);
    if (!m) return;
    glBindVertexArray(m->vao);
    // Three attributes are enough here, the rows of the model matrix; the shadow shader uses no
    // colour or material data. The vertex array must already be bound.
    BindInstances(shadowInstanceBuffer, b.firstInstance * sizeof(ShadowInstance), sizeof(ShadowInstance), 3);
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)), b.instanceCount);
    ++stats.drawCalls;
    ++stats.shadowDrawCalls;
    // Triangles per instance times instances: 36 indices drawn 10 times count as 12 * 10 = 120.
    stats.triangles += static_cast<int>(b.indexCount / 3 * b.instanceCount);
}

// ---------------------------------------------------------------------------------------------
// Cameras

void GlRenderer::Impl::CameraPass(RenderState& state, const CameraRecord& cam, const CameraProjection& view) {
    const Vec4& vp = cam.desc.viewport;
    // The viewport is given in fractions of the scene target. On a target 1920 wide, x 0.5 and
    // width 0.5 give a start of 960 and a width of 960. Width and height are held to at least 1
    // pixel, so a tiny viewport does not round to nothing.
    int x = static_cast<int>(std::lround(vp.x * scene.width)), y = static_cast<int>(std::lround(vp.y * scene.height));
    int w = std::max(1, static_cast<int>(std::lround(vp.z * scene.width)));
    int h = std::max(1, static_cast<int>(std::lround(vp.w * scene.height)));
    glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
    glViewport(x, y, w, h);
    // glViewport does not limit glClear; the scissor box does. Without it, one camera's clear
    // would wipe what the others drew elsewhere in the same target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    switch (cam.desc.clear) {
        // Colour needs no clear here, because SkyPass covers every pixel of the viewport just
        // below.
        case CameraClear::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::SolidColor: {
            Color c = cam.desc.background;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
    // Alpha stays 1: blended draws change colour only, so captures are opaque.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    if (cam.desc.clear == CameraClear::Sky) SkyPass(state, view);
    // The list is reused from camera to camera, so it has to be emptied before the builder fills
    // it with what this camera sees.
    drawList.Clear();
    builder.Build(state, view.ViewProjection(), cam.desc.cullingMask, drawList);
    // Meshes go first because they lay down the depth that particles and sprites are tested
    // against. Those two passes write no depth themselves, so drawn earlier they would be painted
    // over by the meshes behind them.
    MeshPass(state, view);
    ParticlePass(state, view);
    SpritePass(state, view);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Impl::SkyPass(RenderState& state, const CameraProjection& view) {
    glUseProgram(sky.id);
    // The inverse takes a point on the screen back to the world. The sky shader subtracts the
    // camera position from it to get the view direction of each pixel.
    Mat4 inv = glm::inverse(view.ViewProjection());
    glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky.cameraPos, 1, glm::value_ptr(view.position));
    Vec3 top = Rgb(state.sky.top), horizon = Rgb(state.sky.horizon), bottom = Rgb(state.sky.bottom);
    glUniform3fv(sky.skyTop, 1, glm::value_ptr(top));
    glUniform3fv(sky.skyHorizon, 1, glm::value_ptr(horizon));
    glUniform3fv(sky.skyBottom, 1, glm::value_ptr(bottom));
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // The sky triangle lies exactly on the far plane, at depth 1, which is also the default
    // cleared depth. GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The vertex shader makes its three corners from gl_VertexID, so no attributes are read, but
    // the core profile still requires a bound vertex array for a draw.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glDepthMask(GL_TRUE);
}

// The given program must be current, since glUniform writes to the one in use. One list serves
// every shader kind: a uniform that a kind does not use has location -1, and GL ignores writes to
// it.
void GlRenderer::Impl::BindFrameUniforms(const gl::Program& p, RenderState& state, const CameraProjection& view) {
    Mat4 vp = view.ViewProjection();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1f(p.time, state.time);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(p.sunDir, 1, glm::value_ptr(lights.sunDirection));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(lights.sunColor));
    glUniform3fv(p.ambientTop, 1, glm::value_ptr(lights.ambientTop));
    glUniform3fv(p.ambientBottom, 1, glm::value_ptr(lights.ambientBottom));
    glUniform1i(p.pointCount, lights.pointCount);
    if (lights.pointCount > 0) {
        glUniform4fv(p.pointPosRange, lights.pointCount, glm::value_ptr(lights.pointPosRange[0]));
        glUniform3fv(p.pointColor, lights.pointCount, glm::value_ptr(lights.pointColor[0]));
    }
    // The values are those Shadow() tests in the mesh fragment shader: 0 is fully lit, 1 takes a
    // single sample and 2 averages nine.
    int mode = !shadowsThisFrame ? 0 : state.quality.shadows == ShadowQuality::Soft ? 2 : 1;
    glUniform1i(p.shadowMode, mode);
    // Half the shadow distance, so 2 * r / shadowSize is the world width of one texel across that
    // distance: 60 units over 2048 texels give about 0.029. The vertex shader moves its shadow
    // lookup along the normal by this much. The Uv variant is the same step in texture
    // coordinates.
    float r = state.quality.shadowDistance * 0.5f;
    glUniform1f(p.shadowTexel, shadowSize > 0 ? 2.0f * r / shadowSize : 0.0f);
    glUniform1f(p.shadowTexelUv, shadowSize > 0 ? 1.0f / shadowSize : 0.0f);
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(view.position));
    // Fog takes the horizon colour, so distant meshes fade into the sky behind them.
    Vec3 fog = Rgb(state.sky.horizon);
    glUniform3fv(p.fogColor, 1, glm::value_ptr(fog));
    glUniform1f(p.fogDensity, state.sky.fogDensity);
    // A bias of 1 picks the next smaller mip level, which halves the texture resolution without
    // loading anything again.
    glUniform1f(p.texBias, state.quality.fullTextureResolution ? 0.0f : 1.0f);
}

void GlRenderer::Impl::MeshPass(RenderState& state, const CameraProjection& view) {
    // Statistics are added to, not set, because this runs once for each camera.
    stats.batches += static_cast<int>(drawList.batches.size());
    stats.visibleObjects += drawList.visibleObjects;
    if (drawList.batches.empty()) return;
    // Batches that differ only in their mesh share a draw through the corner atlas; the rest, and
    // every batch when merging is off, draw from their own meshes.
    const bool merge = mergeMeshes && cornerAtlas;
    mergedDraws.Clear();
    if (merge) {
        MergeBatchesByShape(
            drawList, [&](const Batch& b) { return cornerAtlas->Find(state, b.key.mesh, b.firstIndex, b.indexCount); },
            mergedDraws);
        cornerAtlas->UploadScene(mergedDraws);
    } else {
        for (size_t i = 0; i < drawList.batches.size(); ++i) {
            // With merging off, each batch is wrapped one to one, so the draw loop below handles a
            // single kind of entry. For an entry that is not pulled, source is the index of its
            // batch in drawList.
            MergedBatch mb;
            mb.key = drawList.batches[i].key;
            mb.pulled = false;
            mb.source = i;
            mergedDraws.batches.push_back(mb);
        }
    }
    bool ownMeshes = false;
    for (const MergedBatch& mb : mergedDraws.batches) ownMeshes = ownMeshes || !mb.pulled;
    if (ownMeshes) Upload(instanceBuffer, drawList.instances);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowsThisFrame ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    // Uniform values belong to a program and outlast a switch to another one, so each program
    // needs the frame's values once per pass. An order of Lit, Unlit, Lit switches programs three
    // times but sets the frame uniforms only twice.
    bool bound[kShaderKindCount] = {};
    int current = -1;
    glEnable(GL_DEPTH_TEST);
    for (const MergedBatch& mb : mergedDraws.batches) {
        // A null own means the vertices come from the corner atlas. Entries that use their own
        // mesh are skipped when that mesh is gone, before the program or any other state is
        // touched.
        const Batch* own = mb.pulled ? nullptr : &drawList.batches[mb.source];
        const gl::MeshGpu* m = own ? Mesh(state, own->key.mesh) : nullptr;
        if (own && !m) continue;
        const BatchKey& key = mb.key;
        int k = static_cast<int>(key.kind);
        const gl::Program& p = mesh[k];
        if (k != current) {
            glUseProgram(p.id);
            current = k;
            if (!bound[k]) {
                BindFrameUniforms(p, state, view);
                bound[k] = true;
            }
        }
        ApplyBlend(key.blend);
        ApplyCull(key.cull);
        glDepthFunc(ToGl(key.depthTest));
        glDepthMask(key.depthWrite ? GL_TRUE : GL_FALSE);
        GLuint t0 = Texture(state, key.texture0), t1 = Texture(state, key.texture1);
        glActiveTexture(GL_TEXTURE0);
        // A missing texture is replaced by the white one so the sampler has something bound, and
        // the flag below tells the shader to leave the sample out.
        glBindTexture(GL_TEXTURE_2D, t0 ? t0 : whiteTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, t1 ? t1 : whiteTexture);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(p.hasTex0, t0 ? 1 : 0);
        glUniform1i(p.hasTex1, t1 ? 1 : 0);
        // Selects where the vertex shader reads its vertices from. It has to be set for every
        // entry, because pulled and own-mesh entries can follow each other within one program.
        glUniform1i(p.pulled, own ? 0 : 1);
        if (own) {
            glBindVertexArray(m->vao);
            BindInstances(instanceBuffer, own->firstInstance * sizeof(InstanceData), sizeof(InstanceData), 8);
            glDrawElementsInstanced(GL_TRIANGLES, own->indexCount, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(own->firstIndex * sizeof(uint32_t)), own->instanceCount);
            stats.triangles += static_cast<int>(own->indexCount / 3 * own->instanceCount);
        } else {
            cornerAtlas->DrawScene(mb);
            stats.triangles += static_cast<int>(mb.indexCount / 3 * mb.instanceCount);
        }
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    // Put back for later passes: the last batch may have turned depth writes off, and the next
    // camera's depth clear would then do nothing.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------
// Particles

void GlRenderer::Impl::ParticlePass(RenderState& state, const CameraProjection& view) {
    struct Item {
        GLuint texture;
        BlendMode blend;
        gl::ParticleInstance inst;
    };
    std::vector<Item> items;
    state.particles.ForEach([&](uint32_t handle, ParticleRecord& rec) {
        if (!rec.visible || rec.sim.particles().empty()) return;
        const ParticleSettings& s = rec.sim.settings();
        GLuint texture = 0;
        BlendMode blend = BlendMode::Additive;
        Color tint{1, 1, 1, 1};
        float dissolve = 0;
        if (MaterialRecord* m = state.Material(s.material)) {
            const PackedMaterial& pm = m->Pack();
            texture = Texture(state, pm.texture0.value);
            // Opaque materials are blended as Alpha here, since the soft edge of a particle and
            // its fade exist only in the alpha channel.
            blend = m->desc.blend == BlendMode::Opaque ? BlendMode::Alpha : m->desc.blend;
            tint = {pm.color.x, pm.color.y, pm.color.z, pm.color.w};
            // Only these two kinds keep a dissolve threshold in p[0].x; for the others the value
            // means something else and dissolve stays 0.
            if (m->desc.kind == ShaderKind::Particle || m->desc.kind == ShaderKind::Dissolve) dissolve = pm.p[0].x;
        }
        uint32_t n = 0;
        for (const Particle& p : rec.sim.particles()) {
            Vec3 pos = s.worldSpace ? p.position : Vec3{rec.pose * Vec4{p.position, 1}};
            Color c = Mul(rec.sim.ColorOf(p), tint);
            // Gives each particle its own slice of the dissolve noise, so neighbours do not break
            // up in the same pattern. Handle 5 and the third particle give 1.85 + 1.236 = 3.086.
            // The remainder keeps the noise coordinate below 97.
            float seed = std::fmod((handle & 0xfff) * 0.37f + (n++) * 0.618f, 97.0f);
            float size = rec.sim.SizeOf(p);
            items.push_back({texture, blend,
                             {Vec4{pos, size}, ToVec4(c), Vec4{p.rotation, dissolve, seed, 0}, Streak(s, rec.pose, p, size)}});
        }
    });
    if (items.empty()) return;
    // Brings equal texture and blend together so they share a draw. The sort is stable, so
    // particles inside a group keep their emitter order; depth plays no part in the order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.texture, a.blend) < std::tie(b.texture, b.blend);
    });
    particleScratch.clear();
    particleRuns.clear();
    for (const Item& it : items) {
        // A new run starts wherever texture or blend changes. Textures 3, 3, 7 with one blend mode
        // make two runs: first 0 with count 2, and first 2 with count 1.
        if (particleRuns.empty() || particleRuns.back().texture != it.texture || particleRuns.back().blend != it.blend)
            particleRuns.push_back({it.texture, it.blend, static_cast<uint32_t>(particleScratch.size()), 0});
        particleScratch.push_back(it.inst);
        ++particleRuns.back().count;
    }
    Upload(particleBuffer, particleScratch);
    glUseProgram(particle.id);
    Mat4 vp = view.ViewProjection();
    glUniformMatrix4fv(particle.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    Vec3 right = view.right(), up = view.up();
    glUniform3fv(particle.camRight, 1, glm::value_ptr(right));
    glUniform3fv(particle.camUp, 1, glm::value_ptr(up));
    glUniform3fv(particle.cameraPos, 1, glm::value_ptr(view.position));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are hidden by the scene but write no depth, so a nearly clear sprite does not cut
    // a hole in the ones drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    for (const gl::ParticleRun& run : particleRuns) {
        ApplyBlend(run.blend);
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : whiteTexture);
        glUniform1i(particle.hasTex0, run.texture ? 1 : 0);
        // The pointers are moved to the run's first instance, as BindInstances does for meshes,
        // because the instanced draw itself always starts at instance 0.
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(gl::ParticleInstance),
                                  reinterpret_cast<void*>(run.first * sizeof(gl::ParticleInstance) + i * sizeof(Vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, run.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(2 * run.count);
        stats.particles += static_cast<int>(run.count);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------
// Trails and world text

void GlRenderer::Impl::SpritePass(RenderState& state, const CameraProjection& view) {
    spriteScratch.clear();
    spriteRuns.clear();
    // Opens a run only when texture, blend or mode differs from the last one. Otherwise the new
    // vertices extend that run, so two labels in a row with the same font become one draw.
    auto beginRun = [&](GLuint texture, BlendMode blend, int mode) {
        if (spriteRuns.empty() || spriteRuns.back().texture != texture || spriteRuns.back().blend != blend ||
            spriteRuns.back().mode != mode) {
            gl::SpriteRun run;
            run.texture = texture;
            run.blend = blend;
            run.mode = mode;
            run.first = static_cast<uint32_t>(spriteScratch.size());
            spriteRuns.push_back(run);
        }
    };
    // Counts from the run's start and not from the last beginRun, so it is also right for an
    // extended run: first 12 with 30 vertices in the list gives 18. It must be called before the
    // next beginRun, which may open another run.
    auto endRun = [&]() { spriteRuns.back().count = static_cast<uint32_t>(spriteScratch.size()) - spriteRuns.back().first; };

    // Trails: camera-facing ribbons, head (newest) to tail.
    state.trails.ForEach([&](uint32_t, TrailRecord& rec) {
        if (!rec.visible) return;
        const TrailSettings& s = rec.path.settings();
        std::vector<TrailPoint> pts(rec.path.points().rbegin(), rec.path.points().rend());
        // The live head is added with age 0 so the ribbon reaches the moving object between
        // recorded points. It is left out when it coincides with the newest point, where the extra
        // segment would have no length.
        if (s.emitting && rec.path.hasHead() &&
            (pts.empty() || glm::distance(pts.front().position, rec.path.head()) > 1e-4f))
            pts.insert(pts.begin(), TrailPoint{rec.path.head(), 0});
        if (pts.size() < 2) return;
        GLuint texture = 0;
        BlendMode blend = BlendMode::Alpha;
        Color tint{1, 1, 1, 1};
        if (MaterialRecord* m = state.Material(s.material)) {
            const PackedMaterial& pm = m->Pack();
            texture = Texture(state, pm.texture0.value);
            blend = m->desc.blend == BlendMode::Opaque ? BlendMode::Alpha : m->desc.blend;
            tint = {pm.color.x, pm.color.y, pm.color.z, pm.color.w};
        }
        beginRun(texture, blend, texture ? 0 : 1);
        float life = std::max(s.time, 1e-4f);
        std::vector<Vec3> left(pts.size()), right(pts.size());
        std::vector<Color> colors(pts.size());
        std::vector<float> us(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            // u runs from 0 at the newest end to 1 at the end of a point's life. Age 0.5 with a
            // time of 2 gives 0.25, and widths from 0.4 down to 0 then give 0.3. The floor on life
            // avoids a division by zero.
            float u = std::clamp(pts[i].age / life, 0.0f, 1.0f);
            float width = s.startWidth + (s.endWidth - s.startWidth) * u;
            // The direction comes from the points on either side; at both ends the point itself
            // stands in for the neighbour that is not there.
            Vec3 a = pts[i > 0 ? i - 1 : i].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
            Vec3 tangent = b - a;
            Vec3 toCamera = view.position - pts[i].position;
            Vec3 side = glm::cross(tangent, toCamera);
            float len = glm::length(side);
            // When the ribbon runs straight at the camera the cross product vanishes. The width
            // then drops to zero instead of dividing by a length near zero.
            side = len > 1e-6f ? side / len * (width * 0.5f) : Vec3{0, 0, 0};
            left[i] = pts[i].position - side;
            right[i] = pts[i].position + side;
            colors[i] = Mul(s.color.Evaluate(u), tint);
            us[i] = u;
        }
        // Neighbouring quads share the same two edge points, so the ribbon has no gaps. Four
        // points make three quads, or 18 vertices.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vec3 p[4] = {left[i], right[i], right[i + 1], left[i + 1]};
            Vec2 uv[4] = {{us[i], 0}, {us[i], 1}, {us[i + 1], 1}, {us[i + 1], 0}};
            Color c[4] = {colors[i], colors[i], colors[i + 1], colors[i + 1]};
            PushQuad(spriteScratch, p, uv, c);
        }
        endRun();
    });

    // World text labels.
    state.labels.ForEach([&](uint32_t, LabelRecord& rec) {
        const TextLabelDesc& d = rec.desc;
        if (!d.visible || d.text.empty()) return;
        FontId fontId = d.font ? d.font : state.defaultFont;
        FontRecord* font = state.fonts.Get(fontId.value);
        if (!font) return;
        glyphScratch.clear();
        font->atlas->Layout(d.text, d.size, d.align, glyphScratch);
        if (glyphScratch.empty()) return;
        Vec3 origin{d.localToWorld[3]};
        Vec3 ax, ay;
        if (d.billboard) {
            // A billboard keeps only its scale, read from the length of the X axis, and takes its
            // rotation from the camera. Any different scale on Y is not used.
            float scale = glm::length(Vec3{d.localToWorld[0]});
            ax = view.right() * scale;
            ay = view.up() * scale;
        } else {
            ax = Vec3{d.localToWorld[0]};
            ay = Vec3{d.localToWorld[1]};
        }
        beginRun(Texture(state, font->texture.value), BlendMode::Alpha, 0);
        for (const GlyphQuad& g : glyphScratch) {
            Vec3 p[4] = {origin + ax * g.min.x + ay * g.min.y, origin + ax * g.max.x + ay * g.min.y,
                         origin + ax * g.max.x + ay * g.max.y, origin + ax * g.min.x + ay * g.max.y};
            Vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
            Color c[4] = {d.color, d.color, d.color, d.color};
            PushQuad(spriteScratch, p, uv, c);
        }
        endRun();
    });

    // This frame's world-space immediate items (world canvases).
    for (const ImmediateRun& run : state.worldOverlay.runs) {
        beginRun(Texture(state, run.texture.value), BlendMode::Alpha, 0);
        for (uint32_t k = 0; k < run.count; ++k) {
            // Copied instead of drawn in place, because trails and labels may already fill the
            // front of spriteScratch. The run's start in the shared list is therefore set by
            // beginRun and not by run.first.
            const ImmediateColorVertex& v = state.worldOverlay.vertices[run.first + k];
            spriteScratch.push_back({v.position, v.uv, v.color});
        }
        endRun();
    }

    if (spriteScratch.empty()) return;
    Upload(spriteBuffer, spriteScratch);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    DrawSpriteRuns(view.ViewProjection(), spriteRuns);
    glDepthMask(GL_TRUE);
}

// Serves world sprites and the screen overlay alike, so it leaves the depth state to the caller
// and takes the matrix as an argument. The vertices must already be in spriteBuffer, because each
// run's first counts from its start.
void GlRenderer::Impl::DrawSpriteRuns(const Mat4& matrix, const std::vector<gl::SpriteRun>& runs) {
    glUseProgram(sprite.id);
    glUniformMatrix4fv(sprite.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao);
    glActiveTexture(GL_TEXTURE0);
    for (const gl::SpriteRun& run : runs) {
        if (run.count == 0) continue;
        ApplyBlend(run.blend);
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : whiteTexture);
        glUniform1i(sprite.hasTex0, run.texture ? 1 : 0);
        glUniform1i(sprite.sprite, run.mode);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(run.count / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------
// Screen overlay

void GlRenderer::Impl::OverlayPass(RenderState& state) {
    if (state.overlay.empty()) return;
    // Overlay vertices are uploaded as they are and read through the sprite vertex array. The
    // check covers the size only, so the order of the members must be kept the same by hand.
    static_assert(sizeof(ImmediateColorVertex) == sizeof(gl::SpriteVertex), "one vertex layout");
    spriteRuns.clear();
    for (const ImmediateRun& run : state.overlay.runs) {
        gl::SpriteRun r;
        r.texture = Texture(state, run.texture.value);
        r.blend = BlendMode::Alpha;
        r.first = run.first;
        r.count = run.count;
        spriteRuns.push_back(r);
    }
    Upload(spriteBuffer, state.overlay.vertices);
    glBindFramebuffer(GL_FRAMEBUFFER, output.fbo);
    glViewport(0, 0, output.width, output.height);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    // One unit is one pixel with the origin at the bottom left. On an output 1920 wide, x = 960
    // lands at 0, the middle of clip space.
    Mat4 ortho = glm::ortho(0.0f, float(output.width), 0.0f, float(output.height), -1.0f, 1.0f);
    // Merging needs its own program; with no program id the overlay is drawn run by run through
    // the sprite program.
    if (mergeOverlay && overlay.id) DrawOverlayMerged(ortho, spriteRuns);
    else DrawSpriteRuns(ortho, spriteRuns);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::Impl::DrawOverlayMerged(const Mat4& matrix, const std::vector<gl::SpriteRun>& runs) {
    glUseProgram(overlay.id);
    glUniformMatrix4fv(overlay.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao);
    // Blending is set once for all runs, so this path suits only lists whose runs all use Alpha,
    // as OverlayPass builds them.
    ApplyBlend(BlendMode::Alpha);
    GLint ends[gl::kOverlayRuns], slots[gl::kOverlayRuns];
    GLuint bound[gl::kOverlayTextures];
    size_t i = 0;
    for (;;) {
        while (i < runs.size() && runs[i].count == 0) ++i;
        if (i == runs.size()) break;
        // Runs in order, as many as fit: the order of the blended overlay is kept.
        int runCount = 0, textureCount = 0;
        const uint32_t first = runs[i].first;
        uint32_t end = first;
        // Gathers runs until the run table is full, a gap appears or the texture slots run out.
        // Each break leaves i on the run that did not fit, and the next draw starts there. The
        // first run always fits, so every round moves forward.
        for (; i < runs.size() && runCount < gl::kOverlayRuns; ++i) {
            const gl::SpriteRun& r = runs[i];
            if (r.count == 0) continue;
            if (r.first != end) break;  // not contiguous: the next draw
            const GLuint texture = r.texture ? r.texture : whiteTexture;
            // Looks for the texture among those already taken, so runs that return to the same
            // texture share one slot.
            int slot = 0;
            while (slot < textureCount && bound[slot] != texture) ++slot;
            if (slot == textureCount) {
                if (textureCount == gl::kOverlayTextures) break;
                bound[textureCount++] = texture;
            }
            end = r.first + r.count;
            // Ends are absolute vertex numbers, because gl_VertexID starts at first in this draw
            // and not at 0. Runs of 6 and 12 vertices starting at 0 give ends 6 and 18, and vertex
            // 7 falls into the second.
            ends[runCount] = static_cast<GLint>(end);
            slots[runCount] = slot;
            ++runCount;
        }
        // Fills the rest of the table so no values from an earlier draw remain. At least one run
        // is present, since empty ones were skipped before the batch began, so runCount - 1 is a
        // valid index.
        for (int k = runCount; k < gl::kOverlayRuns; ++k) ends[k] = static_cast<GLint>(end), slots[k] = slots[runCount - 1];
        glUniform1iv(overlay.runEnds, gl::kOverlayRuns, ends);
        glUniform1iv(overlay.runSlots, gl::kOverlayRuns, slots);
        // All units get a texture, used or not, because the fragment shader samples every slot for
        // every pixel.
        for (int t = 0; t < gl::kOverlayTextures; ++t) {
            glActiveTexture(GL_TEXTURE0 + gl::kOverlayFirstUnit + t);
            glBindTexture(GL_TEXTURE_2D, t < textureCount ? bound[t] : whiteTexture);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>((end - first) / 3);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace sw
