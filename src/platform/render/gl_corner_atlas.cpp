#include "platform/render/gl_corner_atlas.h"

#include <glm/gtc/type_ptr.hpp>

namespace sw::gl {

namespace {

// The shadow vertex shader of the per-mesh path, its position fetched from the atlas: the same
// arithmetic, so the shadow map holds the same depths.
const char* kCornerShadowVertex = R"(
uniform samplerBuffer uCorners;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in int iFirstCorner;
uniform mat4 uViewProj;
void main() {
    vec3 aPos = texelFetch(uCorners, (iFirstCorner + gl_VertexID) * 3).xyz;
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
}
)";

const char* kCornerShadowFragment = R"(
void main() {}
)";

// Below this many corners the atlas is never dropped: re-adding costs more than it saves.
constexpr size_t kKeepCorners = 1 << 16;

}  // namespace

bool CornerAtlas::Init(std::string& error) {
    if (!LinkProgram(program_, kCornerShadowVertex, kCornerShadowFragment, error)) {
        program_ = {};
        return false;
    }
    program_.viewProj = glGetUniformLocation(program_.id, "uViewProj");
    cornersLoc_ = glGetUniformLocation(program_.id, "uCorners");
    glUseProgram(program_.id);
    glUniform1i(cornersLoc_, kCornerAtlasUnit);
    glUseProgram(0);
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTexels_);

    glGenBuffers(1, &cornerBuffer_);
    glGenTextures(1, &cornerTexture_);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(CornerInstance),
                              reinterpret_cast<void*>(i * sizeof(Vec4)));
        glVertexAttribDivisor(4 + i, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribIPointer(7, 1, GL_INT, sizeof(CornerInstance),
                           reinterpret_cast<void*>(offsetof(CornerInstance, firstCorner)));
    glVertexAttribDivisor(7, 1);

    glGenBuffers(1, &sceneBuffer_);
    glGenVertexArrays(1, &sceneVao_);
    glBindVertexArray(sceneVao_);
    glBindBuffer(GL_ARRAY_BUFFER, sceneBuffer_);
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribDivisor(4 + i, 1);
    }
    glEnableVertexAttribArray(12);
    glVertexAttribDivisor(12, 1);
    glBindVertexArray(0);
    return true;
}

void CornerAtlas::Shutdown() {
    if (program_.id) glDeleteProgram(program_.id);
    if (cornerTexture_) glDeleteTextures(1, &cornerTexture_);
    GLuint buffers[] = {cornerBuffer_, instanceBuffer_, sceneBuffer_};
    glDeleteBuffers(3, buffers);
    GLuint vaos[] = {vao_, sceneVao_};
    glDeleteVertexArrays(2, vaos);
    *this = {};
}

void CornerAtlas::BeginFrame() {
    const size_t corners = texels_.size() / 3;
    if (corners <= kKeepCorners || corners <= 2 * liveCorners_) return;
    ranges_.clear();
    texels_.clear();
    liveCorners_ = 0;
    dirty_ = true;
}

int32_t CornerAtlas::FirstCorner(RenderState& state, uint32_t meshId, uint32_t firstIndex, uint32_t indexCount) {
    const MeshRecord* mesh = state.meshes.Get(meshId);
    if (!mesh) return -1;
    Range& r = ranges_[Key(meshId, firstIndex)];
    if (r.count == indexCount && r.version == mesh->version) return r.first;
    const std::vector<uint32_t>& indices = mesh->data.indices;
    const size_t corners = texels_.size() / 3;
    if (firstIndex + indexCount > indices.size() || 3 * (corners + indexCount) > static_cast<size_t>(maxTexels_)) {
        liveCorners_ -= r.count;
        ranges_.erase(Key(meshId, firstIndex));
        return -1;
    }
    liveCorners_ -= r.count;  // a changed mesh: its old corners become garbage
    r.version = mesh->version;
    r.first = static_cast<int32_t>(corners);
    r.count = indexCount;
    liveCorners_ += r.count;
    const std::vector<MeshVertex>& vertices = mesh->data.vertices;
    for (uint32_t k = 0; k < indexCount; ++k) {
        const uint32_t i = indices[firstIndex + k];
        const MeshVertex v = i < vertices.size() ? vertices[i] : MeshVertex{};
        texels_.push_back(Vec4{v.position, v.uv.x});
        texels_.push_back(Vec4{v.normal, v.uv.y});
        texels_.push_back(Vec4{v.color.r, v.color.g, v.color.b, v.color.a});
    }
    dirty_ = true;
    return r.first;
}

void CornerAtlas::Forget(uint32_t mesh) {
    for (auto it = ranges_.begin(); it != ranges_.end();) {
        if (static_cast<uint32_t>(it->first >> 32) == mesh) {
            liveCorners_ -= it->second.count;
            it = ranges_.erase(it);
        } else {
            ++it;
        }
    }
}

void CornerAtlas::Upload() {
    if (!dirty_) return;
    glBindBuffer(GL_TEXTURE_BUFFER, cornerBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, texels_.size() * sizeof(Vec4), texels_.empty() ? nullptr : texels_.data(),
                 GL_STATIC_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, cornerTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, cornerBuffer_);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    dirty_ = false;
}

int CornerAtlas::Draw(const CornerDrawList& list, const Mat4& lightViewProjection, int& triangles) {
    if (list.draws.empty()) return 0;
    Upload();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, list.instances.size() * sizeof(CornerInstance), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, list.instances.size() * sizeof(CornerInstance), list.instances.data());
    glUseProgram(program_.id);
    glUniformMatrix4fv(program_.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glActiveTexture(GL_TEXTURE0 + kCornerAtlasUnit);
    glBindTexture(GL_TEXTURE_BUFFER, cornerTexture_);
    glBindVertexArray(vao_);
    int draws = 0;
    for (const CornerDraw& d : list.draws) {
        // The instance attributes start at the draw's first instance.
        const size_t offset = d.firstInstance * sizeof(CornerInstance);
        for (GLuint i = 0; i < 3; ++i)
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(CornerInstance),
                                  reinterpret_cast<void*>(offset + i * sizeof(Vec4)));
        glVertexAttribIPointer(7, 1, GL_INT, sizeof(CornerInstance),
                               reinterpret_cast<void*>(offset + offsetof(CornerInstance, firstCorner)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(d.cornerCount), static_cast<GLsizei>(d.instanceCount));
        ++draws;
        triangles += static_cast<int>(d.cornerCount / 3 * d.instanceCount);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    return draws;
}

void CornerAtlas::UploadScene(const MergedDrawList& list) {
    Upload();
    glBindBuffer(GL_ARRAY_BUFFER, sceneBuffer_);
    glBufferData(GL_ARRAY_BUFFER, list.instances.size() * sizeof(MergedInstance), nullptr, GL_STREAM_DRAW);  // orphan
    if (!list.instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, list.instances.size() * sizeof(MergedInstance), list.instances.data());
}

void CornerAtlas::DrawScene(const MergedBatch& batch) {
    glActiveTexture(GL_TEXTURE0 + kCornerAtlasUnit);
    glBindTexture(GL_TEXTURE_BUFFER, cornerTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(sceneVao_);
    glBindBuffer(GL_ARRAY_BUFFER, sceneBuffer_);
    const size_t offset = batch.firstInstance * sizeof(MergedInstance);
    for (GLuint i = 0; i < 8; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MergedInstance),
                              reinterpret_cast<void*>(offset + i * sizeof(Vec4)));
    glVertexAttribIPointer(12, 1, GL_INT, sizeof(MergedInstance),
                           reinterpret_cast<void*>(offset + offsetof(MergedInstance, firstCorner)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.cornerCount),
                          static_cast<GLsizei>(batch.instanceCount));
}

}  // namespace sw::gl
