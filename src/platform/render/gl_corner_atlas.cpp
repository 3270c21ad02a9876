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
    vec3 aPos = texelFetch(uCorners, iFirstCorner + gl_VertexID).xyz;
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
}
)";

const char* kCornerShadowFragment = R"(
void main() {}
)";

// Below this many corners the atlas is never dropped: re-adding costs more than it saves.
constexpr size_t kKeepCorners = 1 << 16;

// The texture unit the atlas is bound to while it draws (0–2 belong to the mesh pass).
constexpr int kAtlasUnit = 3;

}  // namespace

bool CornerAtlas::Init(std::string& error) {
    if (!LinkProgram(program_, kCornerShadowVertex, kCornerShadowFragment, error)) {
        program_ = {};
        return false;
    }
    program_.viewProj = glGetUniformLocation(program_.id, "uViewProj");
    cornersLoc_ = glGetUniformLocation(program_.id, "uCorners");
    glUseProgram(program_.id);
    glUniform1i(cornersLoc_, kAtlasUnit);
    glUseProgram(0);
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxCorners_);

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
    glBindVertexArray(0);
    return true;
}

void CornerAtlas::Shutdown() {
    if (program_.id) glDeleteProgram(program_.id);
    if (cornerTexture_) glDeleteTextures(1, &cornerTexture_);
    GLuint buffers[] = {cornerBuffer_, instanceBuffer_};
    glDeleteBuffers(2, buffers);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    *this = {};
}

void CornerAtlas::BeginFrame() {
    if (corners_.size() <= kKeepCorners || corners_.size() <= 2 * liveCorners_) return;
    ranges_.clear();
    corners_.clear();
    liveCorners_ = 0;
    dirty_ = true;
}

int32_t CornerAtlas::FirstCorner(RenderState& state, const ShadowBatch& batch) {
    const MeshRecord* mesh = state.meshes.Get(batch.mesh);
    if (!mesh) return -1;
    Range& r = ranges_[Key(batch.mesh, batch.firstIndex)];
    if (r.count != 0 && r.version == mesh->version) return r.first;
    const std::vector<uint32_t>& indices = mesh->data.indices;
    if (batch.firstIndex + batch.indexCount > indices.size() ||
        corners_.size() + batch.indexCount > static_cast<size_t>(maxCorners_)) {
        ranges_.erase(Key(batch.mesh, batch.firstIndex));
        return -1;
    }
    liveCorners_ -= r.count;  // a changed mesh: its old corners become garbage
    r.version = mesh->version;
    r.first = static_cast<int32_t>(corners_.size());
    r.count = batch.indexCount;
    liveCorners_ += r.count;
    for (uint32_t k = 0; k < batch.indexCount; ++k) {
        const uint32_t v = indices[batch.firstIndex + k];
        const Vec3 p = v < mesh->data.vertices.size() ? mesh->data.vertices[v].position : Vec3{0, 0, 0};
        corners_.push_back(Vec4{p, 1.0f});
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
    glBufferData(GL_TEXTURE_BUFFER, corners_.size() * sizeof(Vec4), corners_.empty() ? nullptr : corners_.data(),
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
    glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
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

}  // namespace sw::gl
