/*
 * Turns the objects of a RenderState into instanced draw lists, one for a camera and one for a
 * shadow map. Both passes cull by bounding sphere against the planes of a view-projection, collect
 * one entry per mesh part to draw, and stable-sort the entries so that equal keys become
 * neighbours. A single walk then opens a batch whenever the key changes and appends one instance
 * per entry. Batches refer to their instances by index range, so the instance array must stay in
 * sorted order.
 */
#include "platform/render/batch_builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace sw {

namespace {

// The six planes of a view-projection (Gribb–Hartmann), each as (normal, distance).
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // glm matrices are indexed by column, so after the transpose t[i] is row i. A point is
        // inside when -w <= x, y, z <= w, and each of these six inequalities becomes one plane as
        // a sum or difference of rows.
        Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With a unit normal, the plane equation yields a distance in world units, which
        // SphereVisible can compare with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3{p});
    }
    // Rejects a sphere only when it lies wholly behind one plane, so a sphere just outside a
    // corner of the frustum may still pass. It errs towards drawing too much.
    bool SphereVisible(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3{p}, c) + p.w < -r) return false;
        return true;
    }
};

// Bounding sphere of a mesh at a pose.
void WorldSphere(const MeshData& mesh, const Mat4& m, Vec3& centre, float& radius) {
    centre = Vec3{m * Vec4{mesh.bounds.center(), 1}};
    // The largest axis scale keeps the mesh enclosed under non-uniform scaling: a box with
    // diagonal 2 scaled by 1, 2 and 3 gets radius 0.5 * 2 * 3 = 3.
    float scale = std::max({glm::length(Vec3{m[0]}), glm::length(Vec3{m[1]}), glm::length(Vec3{m[2]})});
    radius = 0.5f * glm::length(mesh.bounds.size()) * scale;
}

// Drops the fourth row, which is 0, 0, 0, 1 for an affine matrix.
void ModelRows(const Mat4& m, Vec4 rows[3]) {
    Mat4 t = glm::transpose(m);
    rows[0] = t[0];
    rows[1] = t[1];
    rows[2] = t[2];
}

SubMesh SubMeshOf(const MeshData& mesh, size_t slot) {
    // A mesh without submeshes is one range over all its indices. Slots past the end reuse the
    // last submesh: with 2 submeshes, slot 3 gives submesh 1.
    if (mesh.submeshes.empty()) return {0, static_cast<uint32_t>(mesh.indices.size())};
    return mesh.submeshes[std::min(slot, mesh.submeshes.size() - 1)];
}

// 0 opaque, 1 opaque with an unusual depth test (needs the opaque depth first), 2 blended.
int SortGroup(const BatchKey& k) {
    if (k.blend != BlendMode::Opaque) return 2;
    if (k.depthTest != DepthTest::LessEqual && k.depthTest != DepthTest::Less) return 1;
    return 0;
}

// Must cover every field of BatchKey, otherwise entries with equal keys could end up apart and
// split into several batches. The group comes before the queue, so a blended material with a low
// queue still draws after the opaque ones.
auto SortTuple(const BatchKey& k, int group) {
    return std::make_tuple(group, k.queue, int(k.kind), k.mesh, k.submesh, k.texture0, k.texture1, int(k.blend),
                           int(k.cull), int(k.depthTest), k.depthWrite);
}

}  // namespace

void DrawList::Clear() {
    batches.clear();
    instances.clear();
    visibleObjects = 0;
    triangles = 0;
}

void ShadowList::Clear() {
    batches.clear();
    instances.clear();
    triangles = 0;
}

void BatchBuilder::Build(RenderState& state, const Mat4& viewProjection, uint32_t cullingMask, DrawList& out) {
    out.Clear();
    pending_.clear();
    Frustum frustum(viewProjection);
    uint32_t order = 0;
    state.objects.ForEach([&](uint32_t, ObjectRecord& o) {
        const RenderObjectDesc& d = o.desc;
        // The mask has one bit per layer, so layer 3 is tested with 1 << 3 = 8; the shift needs a
        // layer of 0 to 31.
        if (!d.visible || d.materials.empty() || !(cullingMask & (1u << d.layer))) return;
        const MeshRecord* mesh = state.meshes.Get(d.mesh.value);
        if (!mesh || mesh->data.indices.empty()) return;
        Vec3 centre;
        float radius;
        WorldSphere(mesh->data, d.localToWorld, centre, radius);
        bool counted = false;
        for (size_t slot = 0; slot < d.materials.size(); ++slot) {
            MaterialRecord* mat = state.Material(d.materials[slot]);
            if (!mat) continue;
            const PackedMaterial& pm = mat->Pack();
            // Wobble materials widen the sphere by the magnitude of their first parameter. The
            // test therefore runs per slot, and one material of an object can be drawn while
            // another is culled.
            float grow = mat->desc.kind == ShaderKind::Wobble ? std::fabs(pm.p[0].x) : 0.0f;
            if (!frustum.SphereVisible(centre, radius + grow)) continue;
            Pending p;
            p.key.mesh = d.mesh.value;
            // Clamped as in SubMeshOf. Each surplus material still gets its own entry, so it draws
            // the last submesh again.
            p.key.submesh = mesh->data.submeshes.empty()
                                ? 0
                                : static_cast<uint32_t>(std::min(slot, mesh->data.submeshes.size() - 1));
            p.key.kind = mat->desc.kind;
            p.key.blend = mat->desc.blend;
            p.key.cull = mat->desc.cull;
            p.key.depthTest = pm.depthTest;
            p.key.depthWrite = mat->desc.depthWrite;
            p.key.queue = mat->desc.queue;
            p.key.texture0 = pm.texture0.value;
            p.key.texture1 = pm.texture1.value;
            p.sortGroup = SortGroup(p.key);
            p.objectOrder = order;
            ModelRows(d.localToWorld, p.data.model);
            p.data.color = pm.color;
            for (int i = 0; i < 3; ++i) p.data.p[i] = pm.p[i];
            p.data.extra = {d.receiveShadows ? 1.0f : 0.0f, mesh->data.bounds.min.y, 0, 0};
            pending_.push_back(p);
            counted = true;
        }
        // Counts the object once, however many of its slots are drawn.
        if (counted) ++out.visibleObjects;
        ++order;
    });
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return SortTuple(a.key, a.sortGroup) < SortTuple(b.key, b.sortGroup);
    });
    out.instances.reserve(pending_.size());
    for (const Pending& p : pending_) {
        // Sorted keys A, A, B give two batches: the first starts at instance 0 with count 2, the
        // second at instance 2 with count 1.
        if (out.batches.empty() || !(out.batches.back().key == p.key)) {
            Batch b;
            b.key = p.key;
            b.firstInstance = static_cast<uint32_t>(out.instances.size());
            const MeshRecord* mesh = state.meshes.Get(p.key.mesh);
            SubMesh sm = SubMeshOf(mesh->data, p.key.submesh);
            b.firstIndex = sm.firstIndex;
            b.indexCount = sm.indexCount;
            out.batches.push_back(b);
        }
        out.instances.push_back(p.data);
        ++out.batches.back().instanceCount;
        // Added per instance: a submesh of 36 indices drawn 5 times adds 12 five times, 60 in all.
        out.triangles += static_cast<int>(out.batches.back().indexCount / 3);
    }
}

void BatchBuilder::BuildShadows(RenderState& state, const Mat4& lightViewProjection, ShadowList& out) {
    out.Clear();
    Frustum frustum(lightViewProjection);
    struct Caster {
        uint32_t mesh, submesh;
        ShadowInstance inst;
    };
    std::vector<Caster> casters;
    state.objects.ForEach([&](uint32_t, ObjectRecord& o) {
        const RenderObjectDesc& d = o.desc;
        if (!d.visible || !d.castShadows || d.materials.empty()) return;
        const MeshRecord* mesh = state.meshes.Get(d.mesh.value);
        if (!mesh || mesh->data.indices.empty()) return;
        Vec3 centre;
        float radius;
        WorldSphere(mesh->data, d.localToWorld, centre, radius);
        if (!frustum.SphereVisible(centre, radius)) return;
        // Each submesh casts once, if an opaque material draws it.
        size_t subCount = std::max<size_t>(mesh->data.submeshes.size(), 1);
        for (size_t sub = 0; sub < subCount; ++sub) {
            bool opaque = false;
            for (size_t slot = 0; slot < d.materials.size(); ++slot) {
                // Follows the slot clamping in Build: with 2 submeshes and 3 materials, slots 1
                // and 2 both draw submesh 1, and one opaque material among them is enough.
                size_t drawn = std::min(slot, subCount - 1);
                const MaterialRecord* m = state.Material(d.materials[slot]);
                if (drawn == sub && m && m->desc.blend == BlendMode::Opaque && m->desc.kind != ShaderKind::SeeThrough)
                    opaque = true;
            }
            if (!opaque) continue;
            Caster c{d.mesh.value, static_cast<uint32_t>(sub), {}};
            ModelRows(d.localToWorld, c.inst.model);
            casters.push_back(c);
        }
    });
    // Mesh and submesh are the whole key here, so objects with different materials can share a
    // shadow batch.
    std::stable_sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
        return std::tie(a.mesh, a.submesh) < std::tie(b.mesh, b.submesh);
    });
    for (size_t i = 0; i < casters.size(); ++i) {
        const Caster& c = casters[i];
        if (i == 0 || casters[i - 1].mesh != c.mesh || casters[i - 1].submesh != c.submesh) {
            const MeshRecord* mesh = state.meshes.Get(c.mesh);
            SubMesh sm = SubMeshOf(mesh->data, c.submesh);
            out.batches.push_back({c.mesh, sm.firstIndex, sm.indexCount, static_cast<uint32_t>(out.instances.size()), 0});
        }
        out.instances.push_back(c.inst);
        ++out.batches.back().instanceCount;
        out.triangles += static_cast<int>(out.batches.back().indexCount / 3);
    }
}

}  // namespace sw

namespace sw {

Mat4 BatchBuilder::ShadowViewProjection(const Vec3& sunDirection, const CameraProjection& view, float shadowDistance,
                                        int mapSize) {
    // A shadowDistance of 40 gives r = 20: the box is centred 20 ahead of the view and is 40 wide
    // and high. The eye sits 60 back along the light and the far plane is at 120, which puts the
    // centre at mid-depth.
    float r = shadowDistance * 0.5f;
    Vec3 dir = glm::normalize(sunDirection);
    Vec3 centre = view.position + view.forward() * r;
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical sun uses
    // the z axis instead.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4 lightView = glm::lookAt(centre - dir * (3 * r), centre, up);
    Mat4 proj = glm::ortho(-r, r, -r, r, 0.0f, 6 * r);
    // Snap the origin to whole texels so the shadows do not shimmer as the camera moves.
    Vec4 origin = proj * lightView * Vec4{0, 0, 0, 1};
    // Clip space runs from -1 to 1 across mapSize texels, so one clip unit is half of mapSize.
    // With 2048 texels, an origin at x = 0.1 falls on texel 102.4 and is moved by -0.4 / 1024 to
    // reach 102.
    float half = mapSize * 0.5f;
    Vec2 o{origin.x * half, origin.y * half};
    // w stays 1 in an orthographic projection, so changing the translation column shifts all
    // points by the same clip offset.
    proj[3][0] += (std::round(o.x) - o.x) / half;
    proj[3][1] += (std::round(o.y) - o.y) / half;
    return proj * lightView;
}

}  // namespace sw
