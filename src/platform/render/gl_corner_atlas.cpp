/*
 * Collects mesh vertices and index lists in CPU vectors, mirrors them into a buffer texture and an
 * index buffer, and issues instanced draws from them. Find adds a mesh range on first use and
 * returns its place; the data reaches the GPU only when Draw or UploadScene calls Upload. A frame
 * therefore runs BeginFrame, then the Find calls that feed the merged lists, then Draw for shadows
 * or UploadScene followed by DrawScene for the pulled batches. Vertices of changed or forgotten
 * meshes stay behind as garbage until BeginFrame empties the atlas.
 */
#include "platform/render/gl_corner_atlas.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace sw::gl {

namespace {

// Below this many corners the atlas is never dropped: re-adding costs more than it saves.
constexpr size_t kKeepCorners = 1 << 16;
// The first storage of a buffer, in elements.
constexpr size_t kFirstCapacity = 1 << 12;

}  // namespace

bool CornerAtlas::Init(std::string& error) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTexels_);
    if (units <= kCornerAtlasUnit || maxTexels_ <= 0) {
        error = "no texture unit or buffer texture for the vertex atlas";
        return false;
    }
    glGenBuffers(1, &cornerBuffer_);
    glGenTextures(1, &cornerTexture_);
    glGenBuffers(1, &indexBuffer_);
    // Two vertex arrays of instance attributes only (the atlas gives the vertices): the shadow
    // pass's (3 rows, first vertex at 7) and the scene pass's (8 rows, first vertex at 12).
    auto instanceArray = [&](GLuint& vao, GLuint& buffer, GLuint rows, GLuint firstCorner) {
        glGenBuffers(1, &buffer);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        // The bound vertex array stores the element buffer binding, so this must follow
        // glBindVertexArray. The instance buffer is recorded later, when DrawShape sets the
        // attribute pointers.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        for (GLuint i = 0; i < rows; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
        glEnableVertexAttribArray(firstCorner);
        glVertexAttribDivisor(firstCorner, 1);
    };
    instanceArray(vao_, instanceBuffer_, 3, 7);
    instanceArray(sceneVao_, sceneBuffer_, 8, 12);
    glBindVertexArray(0);
    return true;
}

void CornerAtlas::Shutdown() {
    if (cornerTexture_) glDeleteTextures(1, &cornerTexture_);
    GLuint buffers[] = {cornerBuffer_, instanceBuffer_, sceneBuffer_, indexBuffer_};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {vao_, sceneVao_};
    glDeleteVertexArrays(2, vaos);
    *this = {};
}

void CornerAtlas::BeginFrame() {
    uploadedBytes_ = 0;
    const size_t corners = texels_.size() / 3;
    // Drops everything once more than half the corners are garbage: of 100000 corners, 40000 live
    // ones lead to a drop and 60000 do not. This invalidates the ranges handed out earlier, so it
    // must come before the frame's Find calls.
    if (corners <= kKeepCorners || corners <= 2 * liveCorners_) return;
    ranges_.clear();
    texels_.clear();
    indices_.clear();
    shapesByHash_.clear();
    liveCorners_ = 0;
    texelsUploaded_ = indicesUploaded_ = 0;  // refilled from the start; the storage stays
}

AtlasRange CornerAtlas::Find(RenderState& state, uint32_t meshId, uint32_t firstIndex, uint32_t indexCount) {
    const MeshRecord* mesh = state.meshes.Get(meshId);
    if (!mesh) return {};
    const uint64_t key = Key(meshId, firstIndex);
    Range& r = ranges_[key];
    // A vertexCount of 0 marks an entry that the lookup has just created. A different index count
    // or mesh version also misses, and the range is then added again at the end of the vectors.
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
    // Takes the whole span from lowest to highest index, gaps included: indices 8 to 31 give 24
    // vertices, or 72 texels at three each.
    const size_t count = size_t(hi - lo) + 1;
    if (hi >= vertices.size() || texels_.size() + 3 * count > static_cast<size_t>(maxTexels_)) {
        ranges_.erase(key);
        return {};
    }
    // The shape: the index list relative to the range's first vertex, stored once.
    std::vector<uint32_t> relative(indexCount);
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t k = 0; k < indexCount; ++k) {
        // Indices 8, 9, 10 and 20, 21, 22 both become 0, 1, 2 and so share one shape.
        relative[k] = indices[firstIndex + k] - lo;
        hash = (hash ^ relative[k]) * 1099511628211ull;
    }
    int64_t shape = -1;
    // The hash only narrows the search; the element comparison decides, so different lists with
    // the same hash are not mixed up.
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
    // Counts vertices, not texels, and is taken before the pushes below, so relative index n lies
    // at texel 3 * (first + n).
    r.at.first = static_cast<int32_t>(texels_.size() / 3);
    r.at.shape = static_cast<uint32_t>(shape);
    liveCorners_ += count;
    for (uint32_t i = lo; i <= hi; ++i) {
        const MeshVertex& v = vertices[i];
        texels_.push_back(Vec4{v.position, v.uv.x});
        texels_.push_back(Vec4{v.normal, v.uv.y});
        texels_.push_back(Vec4{v.color.r, v.color.g, v.color.b, v.color.a});
    }
    return r.at;
}

// The mesh id sits in the key's upper 32 bits. The texels stay where they are; lowering
// liveCorners_ is what lets BeginFrame reclaim them later.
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

template <class T>
void CornerAtlas::UploadTail(GLenum target, const std::vector<T>& list, size_t& capacity, size_t& uploaded,
                             size_t limit) {
    if (uploaded >= list.size()) return;
    if (list.size() > capacity) {
        // At least doubles, so steady additions do not reallocate each time: 5000 elements against
        // a capacity of 4096 give 8192. The limit caps this growth, but never below the list's own
        // size.
        capacity = std::min(std::max({list.size(), 2 * capacity, kFirstCapacity}), std::max(limit, list.size()));
        glBufferData(target, capacity * sizeof(T), nullptr, GL_DYNAMIC_DRAW);
        // The null upload above discards the old contents, so the whole list has to be sent again.
        uploaded = 0;
    }
    const size_t bytes = (list.size() - uploaded) * sizeof(T);
    glBufferSubData(target, uploaded * sizeof(T), bytes, list.data() + uploaded);
    uploadedBytes_ += bytes;
    uploaded = list.size();
}

void CornerAtlas::Upload() {
    if (texelsUploaded_ < texels_.size()) {
        const size_t capacity = texelCapacity_;
        glBindBuffer(GL_TEXTURE_BUFFER, cornerBuffer_);
        UploadTail(GL_TEXTURE_BUFFER, texels_, texelCapacity_, texelsUploaded_, static_cast<size_t>(maxTexels_));
        if (texelCapacity_ != capacity) {  // new storage: the texture takes it
            glBindTexture(GL_TEXTURE_BUFFER, cornerTexture_);
            glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, cornerBuffer_);
            glBindTexture(GL_TEXTURE_BUFFER, 0);
        }
        glBindBuffer(GL_TEXTURE_BUFFER, 0);
    }
    if (indicesUploaded_ < indices_.size()) {
        // The element buffer is part of both vertex arrays' state.
        glBindVertexArray(vao_);
        // Without vao_ bound, this would change the index buffer of whichever vertex array was
        // current.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        UploadTail(GL_ELEMENT_ARRAY_BUFFER, indices_, indexCapacity_, indicesUploaded_, SIZE_MAX);
        glBindVertexArray(0);
    }
}

// The shadow program must be in use already, since glUniform1i acts on the current program. The
// list's leftovers are not drawn here; the result counts draw calls, and triangles is added to,
// not reset.
int CornerAtlas::Draw(const CornerDrawList& list, const Program& shadow, int& triangles) {
    if (list.draws.empty()) return 0;
    Upload();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, list.instances.size() * sizeof(CornerInstance), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, list.instances.size() * sizeof(CornerInstance), list.instances.data());
    glUniform1i(shadow.pulled, 1);
    BindAtlas(vao_);
    for (const CornerDraw& d : list.draws) {
        DrawShape(d.shape, d.indexCount, d.firstInstance * sizeof(CornerInstance), sizeof(CornerInstance), 3, 7,
                  offsetof(CornerInstance, firstCorner), d.instanceCount);
        triangles += static_cast<int>(d.indexCount / 3 * d.instanceCount);
    }
    UnbindAtlas();
    glUniform1i(shadow.pulled, 0);
    return static_cast<int>(list.draws.size());
}

void CornerAtlas::BindAtlas(GLuint vao) {
    glActiveTexture(GL_TEXTURE0 + kCornerAtlasUnit);
    glBindTexture(GL_TEXTURE_BUFFER, cornerTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
}

void CornerAtlas::UnbindAtlas() {
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0 + kCornerAtlasUnit);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
}

// Moves the attribute pointers instead of passing a base instance: with 64-byte CornerInstances,
// first instance 10 starts at byte 640. The pointers record the buffer bound to GL_ARRAY_BUFFER,
// so the caller must bind its instance buffer first.
void CornerAtlas::DrawShape(uint32_t shape, uint32_t indexCount, size_t offset, size_t stride, int rows,
                            GLuint firstCornerLocation, size_t firstCornerOffset, uint32_t instances) {
    // The instance attributes (rows of vec4 from location 4, then the first vertex) start at the
    // draw's first instance.
    for (int i = 0; i < rows; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(offset + size_t(i) * sizeof(Vec4)));
    glVertexAttribIPointer(firstCornerLocation, 1, GL_INT, static_cast<GLsizei>(stride),
                           reinterpret_cast<void*>(offset + firstCornerOffset));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(size_t(shape) * sizeof(uint32_t)), static_cast<GLsizei>(instances));
}

// Call once the list is complete and before its DrawScene calls, which only index into this
// buffer. Upload comes along to send whatever Find has added since the last one.
void CornerAtlas::UploadScene(const MergedDrawList& list) {
    Upload();
    glBindBuffer(GL_ARRAY_BUFFER, sceneBuffer_);
    glBufferData(GL_ARRAY_BUFFER, list.instances.size() * sizeof(MergedInstance), nullptr, GL_STREAM_DRAW);  // orphan
    if (!list.instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, list.instances.size() * sizeof(MergedInstance), list.instances.data());
}

// Expects a pulled batch of the list last given to UploadScene. Unlike Draw, it sets no uniform,
// so switching the program to atlas vertices is left to the caller.
void CornerAtlas::DrawScene(const MergedBatch& batch) {
    BindAtlas(sceneVao_);
    glBindBuffer(GL_ARRAY_BUFFER, sceneBuffer_);
    DrawShape(batch.shape, batch.indexCount, batch.firstInstance * sizeof(MergedInstance), sizeof(MergedInstance), 8, 12,
              offsetof(MergedInstance, firstCorner), batch.instanceCount);
    UnbindAtlas();
}

}  // namespace sw::gl
