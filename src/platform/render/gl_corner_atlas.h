#pragma once
// Private to the GL backend: the vertex atlas (see corner_draws.h). Each mesh range's vertices go
// into one buffer texture once (again when the mesh changes), three texels a vertex (position and
// u; normal and v; colour); its index list, relative to its first vertex, goes into one element
// buffer once per distinct list (a shape). Instances of every mesh of one shape are then one
// indexed, instanced draw, with the vertex reuse of the mesh's own.
// Included only by gl_renderer*.cpp and gl_corner_atlas.cpp.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/corner_draws.h"
#include "platform/render/gl_renderer_impl.h"

namespace sw::gl {

class CornerAtlas {
public:
    // Makes the buffers; false (every mesh then draws from its own buffers) with the reason.
    bool Init(std::string& error);
    void Shutdown();

    // Starts a frame's merging: drops the atlas when most of it belongs to meshes gone or changed
    // (their ranges are added again as casters need them).
    void BeginFrame();
    // Returns where a mesh range (its index range) is in the atlas, adding it when it is new or
    // its mesh changed; first < 0 when the atlas cannot hold it.
    AtlasRange Find(RenderState& state, uint32_t mesh, uint32_t firstIndex, uint32_t indexCount);
    // Drops the ranges of a released mesh.
    void Forget(uint32_t mesh);
    // Draws the merged casters with the bound shadow program into the bound shadow target;
    // returns the draws issued and adds their triangles.
    int Draw(const CornerDrawList& list, const Program& shadow, int& triangles);
    // Uploads the scene pass's merged instances and the atlas (before its first pulled batch).
    void UploadScene(const MergedDrawList& list);
    // Draws one pulled batch with the bound mesh program (uPulled set); its state applied.
    void DrawScene(const MergedBatch& batch);
    // Bytes of vertices and shapes sent to the GPU since BeginFrame.
    size_t uploadedBytes() const { return uploadedBytes_; }

private:
    struct Range {
        uint32_t version = 0;
        AtlasRange at;
        uint32_t indexCount = 0;
        uint32_t vertexCount = 0;
    };
    static uint64_t Key(uint32_t mesh, uint32_t firstIndex) { return (uint64_t(mesh) << 32) | firstIndex; }
    void Upload();
    // Sends what was added to a list since its last upload; storage grows by doubling (all of
    // the list is sent again then), so a run sends each vertex about twice, not once a change.
    template <class T>
    void UploadTail(GLenum target, const std::vector<T>& list, size_t& capacity, size_t& uploaded, size_t limit);
    void BindAtlas(GLuint vao);
    void UnbindAtlas();
    // Points the instance attributes at a draw's first instance and draws a shape.
    void DrawShape(uint32_t shape, uint32_t indexCount, size_t offset, size_t stride, int rows,
                   GLuint firstCornerLocation, size_t firstCornerOffset, uint32_t instances);

    GLuint cornerBuffer_ = 0, cornerTexture_ = 0;
    GLuint vao_ = 0, instanceBuffer_ = 0;
    GLuint sceneVao_ = 0, sceneBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLint maxTexels_ = 0;
    std::unordered_map<uint64_t, Range> ranges_;
    std::vector<Vec4> texels_;  // the atlas, as uploaded: three a vertex (position, u; normal, v; colour)
    std::vector<uint32_t> indices_;  // the shapes' index lists, one after another
    std::unordered_map<uint64_t, std::vector<uint32_t>> shapesByHash_;  // offsets into indices_
    size_t liveCorners_ = 0;  // vertices of live ranges
    // What the GPU's buffers hold: their sizes, and how much of texels_ and indices_ is in them.
    size_t texelCapacity_ = 0, texelsUploaded_ = 0;
    size_t indexCapacity_ = 0, indicesUploaded_ = 0;
    size_t uploadedBytes_ = 0;
};

}  // namespace sw::gl
