#include "platform/render/gl_corner_atlas.h"

#include <algorithm>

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
    vec3 aPos = texelFetch(uCorners, (iFirstCorner + gl_VertexID) * 3).xyz;  // gl_VertexID: the index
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

    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // recorded in the shadow vertex array
    glGenBuffers(1, &sceneBuffer_);
    glGenVertexArrays(1, &sceneVao_);
    glBindVertexArray(sceneVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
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
    GLuint buffers[] = {cornerBuffer_, instanceBuffer_, sceneBuffer_, indexBuffer_};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {vao_, sceneVao_};
    glDeleteVertexArrays(2, vaos);
    *this = {};
}

void CornerAtlas::BeginFrame() {
    const size_t corners = texels_.size() / 3;
    if (corners <= kKeepCorners || corners <= 2 * liveCorners_) return;
    ranges_.clear();
    texels_.clear();
    indices_.clear();
    shapesByHash_.clear();
    liveCorners_ = 0;
    dirty_ = true;
}

AtlasRange CornerAtlas::Find(RenderState& state, uint32_t meshId, uint32_t firstIndex, uint32_t indexCount) {
    const MeshRecord* mesh = state.meshes.Get(meshId);
    if (!mesh) return {};
    const uint64_t key = Key(meshId, firstIndex);
    Range& r = ranges_[key];
    if (r.vertexCount != 0 && r.indexCount == indexCount && r.version == mesh->version) return r.at;
    liveCorners_ -= r.vertexCount;  // a changed mesh: its old vertices become garbage
    r = {};
    const std::vector<uint32_t>& indices = mesh->data.indices;
    const std::vector<MeshVertex>& vertices = mesh->data.vertices;
    if (indexCount == 0 || firstIndex + indexCount > indices.size()) {
        ranges_.erase(key);
        return {};
    }
    uint32_t lo = indices[firstIndex], hi = lo;
    for (uint32_t k = 0; k < indexCount; ++k) {
        lo = std::min(lo, indices[firstIndex + k]);
        hi = std::max(hi, indices[firstIndex + k]);
    }
    const size_t count = size_t(hi - lo) + 1;
    if (hi >= vertices.size() || texels_.size() + 3 * count > static_cast<size_t>(maxTexels_)) {
        ranges_.erase(key);
        return {};
    }
    // The shape: the index list relative to the range's first vertex, stored once.
    std::vector<uint32_t> relative(indexCount);
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t k = 0; k < indexCount; ++k) {
        relative[k] = indices[firstIndex + k] - lo;
        hash = (hash ^ relative[k]) * 1099511628211ull;
    }
    int64_t shape = -1;
    for (uint32_t offset : shapesByHash_[hash])
        if (offset + indexCount <= indices_.size() &&
            std::equal(relative.begin(), relative.end(), indices_.begin() + offset)) {
            shape = offset;
            break;
        }
    if (shape < 0) {
        shape = static_cast<int64_t>(indices_.size());
        indices_.insert(indices_.end(), relative.begin(), relative.end());
        shapesByHash_[hash].push_back(static_cast<uint32_t>(shape));
    }
    r.version = mesh->version;
    r.indexCount = indexCount;
    r.vertexCount = static_cast<uint32_t>(count);
    r.at.first = static_cast<int32_t>(texels_.size() / 3);
    r.at.shape = static_cast<uint32_t>(shape);
    liveCorners_ += count;
    for (uint32_t i = lo; i <= hi; ++i) {
        const MeshVertex& v = vertices[i];
        texels_.push_back(Vec4{v.position, v.uv.x});
        texels_.push_back(Vec4{v.normal, v.uv.y});
        texels_.push_back(Vec4{v.color.r, v.color.g, v.color.b, v.color.a});
    }
    dirty_ = true;
    return r.at;
}

void CornerAtlas::Forget(uint32_t mesh) {
    for (auto it = ranges_.begin(); it != ranges_.end();) {
        if (static_cast<uint32_t>(it->first >> 32) == mesh) {
            liveCorners_ -= it->second.vertexCount;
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
    // The element buffer is part of both vertex arrays' state.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * sizeof(uint32_t), indices_.empty() ? nullptr : indices_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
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
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(size_t(d.shape) * sizeof(uint32_t)),
                                static_cast<GLsizei>(d.instanceCount));
        ++draws;
        triangles += static_cast<int>(d.indexCount / 3 * d.instanceCount);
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
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(size_t(batch.shape) * sizeof(uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));
}

}  // namespace sw::gl
