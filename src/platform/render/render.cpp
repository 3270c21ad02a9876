/*
 * Holds the part of the renderer that all backends share: records for meshes, textures, materials,
 * objects, lights, cameras, particles, trails and text, kept in the pools of RenderState and
 * reached through typed ids. Setters given an id that finds no record do nothing, and getters
 * return an empty or default value. Each frame Step advances particles and trails, the immediate
 * draw calls queue triangles into two batches, and Render hands the state to the backend's
 * DrawFrame and then empties those batches. Material writes mark a record dirty, and Pack turns it
 * into shader values when next asked.
 */
#include "platform/render/render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/render/render_state.h"

namespace sw {

namespace {

// Wraps a pool's raw number in the id type of its resource, so that a mesh id cannot be passed
// where a texture id is expected.
template <class Id>
Id MakeId(uint32_t v) {
    Id id;
    id.value = v;
    return id;
}

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Material records

const MaterialParam* MaterialRecord::Find(std::string_view name) const {
    for (const auto& p : params)
        if (p.name == name) return &p;
    // Null means the parameter was never set on this material; ReadParam then falls back to the
    // shader kind's default.
    return nullptr;
}

// The caller fills in the value through the returned reference and must do so at once, since a
// later Upsert can grow the vector and move its elements. Setting dirty before the value is
// written works because Pack runs later.
MaterialParam& MaterialRecord::Upsert(std::string_view name, ParamType type) {
    dirty = true;
    for (auto& p : params)
        if (p.name == name) {
            // A name can change type: the last write decides, and there is still one entry per
            // name.
            p.type = type;
            return p;
        }
    params.push_back({std::string(name), type, {}, {}});
    return params.back();
}

// Rebuilds the packed values after a change and otherwise returns the cached ones. It starts from
// the layout's defaults and lays the set parameters over them, so a parameter that was never
// written still has a defined value. Code that changes a record without Upsert has to set dirty
// itself, as CloneMaterial does.
const PackedMaterial& MaterialRecord::Pack() {
    if (!dirty) return packed;
    const ShaderLayout& layout = ShaderLayout::Of(desc.kind);
    PackedMaterial out;
    out.color = layout.defaultColor();
    for (int i = 0; i < 3; ++i) out.p[i] = layout.defaultP(i);
    for (const MaterialParam& param : params) {
        const ParamSlot* slot = layout.Find(param.name);
        // A name the shader kind does not know stays in params, where the getters still find it,
        // but has no place in the packed values.
        if (!slot) continue;
        switch (slot->target) {
            case ParamTarget::Color: out.color = param.value; break;
            case ParamTarget::P0:
            case ParamTarget::P1:
            case ParamTarget::P2: {
                // The enum distance from P0 is the array index, so P2 gives 2. This needs P0, P1
                // and P2 to stay consecutive in ParamTarget.
                Vec4& d = out.p[int(slot->target) - int(ParamTarget::P0)];
                // A Float slot fills one component, which lets up to four named floats share a
                // vector. The type of the slot decides here, not the type the parameter was
                // written with.
                if (slot->type == ParamType::Float) d[slot->component] = param.value.x;
                else d = param.value;
                break;
            }
            case ParamTarget::Texture0: out.texture0 = param.texture; break;
            case ParamTarget::Texture1: out.texture1 = param.texture; break;
            case ParamTarget::DepthTest: {
                // Integers are stored as floats, so the value is rounded before the range check. 3
                // selects the enum value 3, while 0 or 9 falls back to LessEqual instead of
                // casting to a value outside the range.
                int v = static_cast<int>(std::lround(param.value.x));
                out.depthTest = (v >= 1 && v <= 8) ? static_cast<DepthTest>(v) : DepthTest::LessEqual;
                break;
            }
        }
    }
    packed = out;
    dirty = false;
    return packed;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle and output

Renderer::Renderer() : state_(std::make_unique<RenderState>()) {}
// Defined here because the unique_ptr needs the complete RenderState type to delete it.
Renderer::~Renderer() = default;

// Keeps both sides at 1 or more, so a window shrunk to 0 x 0 gives 1 x 1 and MakeProjection does
// not pass a zero size on.
void Renderer::SetOutputSize(int width, int height) { state_->outputSize = {std::max(width, 1), std::max(height, 1)}; }
IVec2 Renderer::outputSize() const { return state_->outputSize; }

// ---------------------------------------------------------------------------------------------
// Meshes and textures

MeshId Renderer::CreateMesh(MeshData data) {
    // Equal corners are taken as bounds that nobody filled in. Bounds the caller did supply are
    // kept as they are.
    if (data.bounds.min == data.bounds.max) data.RecomputeBounds();
    return MakeId<MeshId>(state_->meshes.Add(MeshRecord{std::move(data), 1}));
}

// Swaps the data under the same id, so objects that use the mesh need no change.
RenderStatus Renderer::UpdateMesh(MeshId mesh, MeshData data) {
    MeshRecord* m = state_->meshes.Get(mesh.value);
    if (!m) return RenderStatus::InvalidHandle;
    if (data.bounds.min == data.bounds.max) data.RecomputeBounds();
    m->data = std::move(data);
    // The number grows with each update, so a copy made from older data can be told from the
    // current one.
    ++m->version;
    return RenderStatus::Ok;
}

// The id is listed as released only when a record was really removed, so destroying it twice lists
// it once. The backend works through the list in DrawFrame, where it can drop what it holds for
// the mesh.
void Renderer::DestroyMesh(MeshId mesh) {
    if (state_->meshes.Remove(mesh.value)) state_->releasedMeshes.push_back(mesh.value);
}

MeshInfo Renderer::meshInfo(MeshId mesh) const {
    const MeshRecord* m = state_->meshes.Get(mesh.value);
    if (!m) return {};
    // A mesh without a submesh list is reported as having one submesh.
    return {static_cast<uint32_t>(m->data.vertices.size()), m->data.triangleCount(),
            static_cast<uint32_t>(std::max<size_t>(m->data.submeshes.size(), 1)), m->data.bounds};
}

TextureId Renderer::CreateTexture(TextureDesc desc) {
    // The pixels must be exactly width x height x 4 bytes, so a 2 x 2 image needs 16. The cast
    // comes first so that the product is computed in size_t and not in int. A mismatch gives the
    // empty id.
    if (desc.image.width <= 0 || desc.image.height <= 0 ||
        desc.image.rgba.size() != static_cast<size_t>(desc.image.width) * desc.image.height * 4)
        return {};
    TextureRecord r;
    r.desc = std::move(desc);
    return MakeId<TextureId>(state_->textures.Add(std::move(r)));
}

// Uses the same release list scheme as DestroyMesh.
void Renderer::DestroyTexture(TextureId texture) {
    if (state_->textures.Remove(texture.value)) state_->releasedTextures.push_back(texture.value);
}

IVec2 Renderer::textureSize(TextureId texture) const {
    const TextureRecord* t = state_->textures.Get(texture.value);
    if (!t) return {0, 0};
    // Asks image() rather than desc.image, because LoadFont leaves desc.image empty and points the
    // record at the font's atlas.
    return {t->image().width, t->image().height};
}

// ---------------------------------------------------------------------------------------------
// Materials

MaterialId Renderer::CreateMaterial(const MaterialDesc& desc) {
    MaterialRecord r;
    r.desc = desc;
    // The colour of the description becomes an ordinary "_Color" parameter, so SetColor can
    // replace it later. Without one, the shader kind's default colour applies.
    if (desc.color) r.Upsert("_Color", ParamType::Color).value = ToVec4(*desc.color);
    return MakeId<MaterialId>(state_->materials.Add(std::move(r)));
}

// Makes an independent material with the same parameters. Clearing source and owner detaches it
// from any object, so materialSource returns the clone itself. An empty name keeps the name of the
// original, and an unknown source gives the empty id.
MaterialId Renderer::CloneMaterial(MaterialId source, std::string name) {
    const MaterialRecord* s = state_->Material(source);
    if (!s) return {};
    MaterialRecord r = *s;
    r.source = {};
    r.owner = {};
    r.dirty = true;
    if (!name.empty()) r.desc.name = std::move(name);
    return MakeId<MaterialId>(state_->materials.Add(std::move(r)));
}

void Renderer::DestroyMaterial(MaterialId material) { state_->materials.Remove(material.value); }
bool Renderer::IsMaterial(MaterialId material) const { return state_->Material(material) != nullptr; }

const MaterialDesc* Renderer::material(MaterialId material) const {
    const MaterialRecord* m = state_->Material(material);
    return m ? &m->desc : nullptr;
}

// For an object's instance this is the shared material it was copied from; any other material is
// its own source.
MaterialId Renderer::materialSource(MaterialId material) const {
    const MaterialRecord* m = state_->Material(material);
    if (!m) return {};
    return m->source ? m->source : material;
}

void Renderer::SetFloat(MaterialId material, std::string_view name, float value) {
    // Vec4{value} fills all four components, so a float written to a slot that holds a whole
    // vector reaches every component.
    if (MaterialRecord* m = state_->Material(material)) m->Upsert(name, ParamType::Float).value = Vec4{value};
}
// Kept as a float, which is exact for whole numbers up to 16777216; GetInt rounds it back.
void Renderer::SetInt(MaterialId material, std::string_view name, int value) {
    SetFloat(material, name, static_cast<float>(value));
}
void Renderer::SetColor(MaterialId material, std::string_view name, Color value) {
    if (MaterialRecord* m = state_->Material(material)) m->Upsert(name, ParamType::Color).value = ToVec4(value);
}
void Renderer::SetVector(MaterialId material, std::string_view name, Vec4 value) {
    if (MaterialRecord* m = state_->Material(material)) m->Upsert(name, ParamType::Vector).value = value;
}
void Renderer::SetTexture(MaterialId material, std::string_view name, TextureId value) {
    // Fills the texture field of the parameter, which is separate from the value field that the
    // other setters write.
    if (MaterialRecord* m = state_->Material(material)) m->Upsert(name, ParamType::Texture).texture = value;
}

namespace {
// The value of a parameter as set, else its kind's default (as a Vec4), else zero.
Vec4 ReadParam(const MaterialRecord* m, std::string_view name) {
    if (!m) return {0, 0, 0, 0};
    if (const MaterialParam* p = m->Find(name)) return p->value;
    // Lets a getter report what the shader will use even though nobody has set the parameter.
    if (const ParamSlot* s = ShaderLayout::Of(m->desc.kind).Find(name)) return s->defaultValue;
    return {0, 0, 0, 0};
}
}  // namespace

// Takes the first component whatever the type, so reading a colour this way gives its red.
float Renderer::GetFloat(MaterialId material, std::string_view name) const {
    return ReadParam(state_->Material(material), name).x;
}
int Renderer::GetInt(MaterialId material, std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(material, name)));
}
Color Renderer::GetColor(MaterialId material, std::string_view name) const {
    return ToColor(ReadParam(state_->Material(material), name));
}
Vec4 Renderer::GetVector(MaterialId material, std::string_view name) const {
    return ReadParam(state_->Material(material), name);
}
TextureId Renderer::GetTexture(MaterialId material, std::string_view name) const {
    const MaterialRecord* m = state_->Material(material);
    if (!m) return {};
    const MaterialParam* p = m->Find(name);
    // Unlike the numeric getters, this has no layout default: a texture that was never set gives
    // the empty id.
    return p ? p->texture : TextureId{};
}
// True for a name that was set, even if the shader kind does not know it, and for a name the kind
// knows, even if it was never set.
bool Renderer::HasParameter(MaterialId material, std::string_view name) const {
    const MaterialRecord* m = state_->Material(material);
    if (!m) return false;
    return m->Find(name) || ShaderLayout::Of(m->desc.kind).Find(name);
}

// ---------------------------------------------------------------------------------------------
// Render objects

RenderObjectId Renderer::CreateObject(const RenderObjectDesc& desc) {
    ObjectRecord r;
    r.desc = desc;
    r.desc.layer = std::clamp(desc.layer, 0, 31);
    // ownsInstance runs parallel to desc.materials and must be resized with it. True marks a slot
    // whose material this object made and has to remove; the slots start out shared.
    r.ownsInstance.assign(desc.materials.size(), false);
    return MakeId<RenderObjectId>(state_->objects.Add(std::move(r)));
}

namespace {
// Removes the slot's material if the object owns it and leaves shared ones alone. The removed id
// stays in the slot, so callers must overwrite the slot or remove the object afterwards.
void DropInstance(RenderState& s, ObjectRecord& o, size_t slot) {
    if (slot < o.ownsInstance.size() && o.ownsInstance[slot]) {
        s.materials.Remove(o.desc.materials[slot].value);
        o.ownsInstance[slot] = false;
    }
}
}  // namespace

void Renderer::DestroyObject(RenderObjectId object) {
    ObjectRecord* o = state_->objects.Get(object.value);
    if (!o) return;
    // Done while the record still exists, since it is the record that says which materials are the
    // object's own.
    for (size_t i = 0; i < o->desc.materials.size(); ++i) DropInstance(*state_, *o, i);
    state_->objects.Remove(object.value);
}

void Renderer::SetObjectTransform(RenderObjectId object, const Mat4& localToWorld) {
    if (ObjectRecord* o = state_->objects.Get(object.value)) o->desc.localToWorld = localToWorld;
}
void Renderer::SetObjectMesh(RenderObjectId object, MeshId mesh) {
    if (ObjectRecord* o = state_->objects.Get(object.value)) o->desc.mesh = mesh;
}
// The old instances are removed before the new list goes in, so the list must not name one of this
// object's own instances.
void Renderer::SetObjectMaterials(RenderObjectId object, std::vector<MaterialId> materials) {
    ObjectRecord* o = state_->objects.Get(object.value);
    if (!o) return;
    for (size_t i = 0; i < o->desc.materials.size(); ++i) DropInstance(*state_, *o, i);
    o->desc.materials = std::move(materials);
    o->ownsInstance.assign(o->desc.materials.size(), false);
}
// Grows the list when the slot lies beyond its end: slot 3 on an object with one material gives
// four slots, with 1 and 2 empty. Negative slots are ignored.
void Renderer::SetObjectMaterial(RenderObjectId object, int slot, MaterialId material) {
    ObjectRecord* o = state_->objects.Get(object.value);
    if (!o || slot < 0) return;
    if (static_cast<size_t>(slot) >= o->desc.materials.size()) {
        o->desc.materials.resize(slot + 1);
        o->ownsInstance.resize(slot + 1, false);
    }
    // The previous instance goes, along with the parameters written to it, before the slot takes
    // the new material.
    DropInstance(*state_, *o, slot);
    o->desc.materials[slot] = material;
}
void Renderer::SetObjectVisible(RenderObjectId object, bool visible) {
    if (ObjectRecord* o = state_->objects.Get(object.value)) o->desc.visible = visible;
}
void Renderer::SetObjectShadows(RenderObjectId object, bool castShadows, bool receiveShadows) {
    if (ObjectRecord* o = state_->objects.Get(object.value)) {
        o->desc.castShadows = castShadows;
        o->desc.receiveShadows = receiveShadows;
    }
}
void Renderer::SetObjectLayer(RenderObjectId object, int layer) {
    // Clamped to the same 32 layers as in CreateObject.
    if (ObjectRecord* o = state_->objects.Get(object.value)) o->desc.layer = std::clamp(layer, 0, 31);
}
const RenderObjectDesc* Renderer::object(RenderObjectId object) const {
    const ObjectRecord* o = state_->objects.Get(object.value);
    return o ? &o->desc : nullptr;
}
int Renderer::objectMaterialCount(RenderObjectId object) const {
    const ObjectRecord* o = state_->objects.Get(object.value);
    return o ? static_cast<int>(o->desc.materials.size()) : 0;
}
MaterialId Renderer::objectMaterial(RenderObjectId object, int slot) const {
    const ObjectRecord* o = state_->objects.Get(object.value);
    if (!o || slot < 0 || static_cast<size_t>(slot) >= o->desc.materials.size()) return {};
    return o->desc.materials[slot];
}

// Gives the object its own copy of a slot's material on the first call and returns that copy on
// later ones, so writes to it do not touch other users of the shared material. An empty slot, or
// one whose material is gone, yields the empty id and stays as it was.
MaterialId Renderer::InstanceObjectMaterial(RenderObjectId object, int slot) {
    ObjectRecord* o = state_->objects.Get(object.value);
    if (!o || slot < 0 || static_cast<size_t>(slot) >= o->desc.materials.size()) return {};
    if (o->ownsInstance[slot]) return o->desc.materials[slot];
    MaterialId shared = o->desc.materials[slot];
    const MaterialRecord* s = state_->Material(shared);
    if (!s) return {};
    // A full copy is taken before Add because adding to the material pool may move its records and
    // leave s dangling. For the same reason the name is read from s before that call.
    MaterialRecord copy = *s;
    // The link that materialSource follows back to the shared material.
    copy.source = shared;
    copy.owner = object;
    copy.dirty = true;
    copy.desc.name = s->desc.name + " (instance)";
    MaterialId inst = MakeId<MaterialId>(state_->materials.Add(std::move(copy)));
    o = state_->objects.Get(object.value);  // the pools are separate, but stay safe
    o->desc.materials[slot] = inst;
    o->ownsInstance[slot] = true;
    return inst;
}

bool Renderer::IsObjectMaterialInstanced(RenderObjectId object, int slot) const {
    const ObjectRecord* o = state_->objects.Get(object.value);
    if (!o || slot < 0 || static_cast<size_t>(slot) >= o->ownsInstance.size()) return false;
    return o->ownsInstance[slot];
}

Bounds Renderer::objectWorldBounds(RenderObjectId object) const {
    const ObjectRecord* o = state_->objects.Get(object.value);
    if (!o) return {};
    const MeshRecord* m = state_->meshes.Get(o->desc.mesh.value);
    Vec3 p = Vec3{o->desc.localToWorld[3]};
    // Without a mesh the result is a box of no size at the object's position, the fourth column of
    // its matrix.
    if (!m) return {p, p};
    const Bounds& b = m->data.bounds;
    // Starts inside out, so the first corner sets both min and max.
    Bounds out{Vec3{math::kInfinity}, Vec3{-math::kInfinity}};
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose max or min per axis: i = 5 (binary 101) is max x, min y, max
        // z.
        Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
        // All eight corners are transformed because under rotation any of them can become the
        // extreme on an axis. The box encloses the turned local box, so it can be larger than a
        // tight fit around the vertices.
        Vec3 w = Vec3{o->desc.localToWorld * Vec4{c, 1}};
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Lights, sky and quality

LightId Renderer::CreateLight(const LightDesc& desc) {
    LightRecord r;
    r.desc = desc;
    // A default sun from above and behind, slightly to the side.
    r.rotation = math::FromEuler({50, -30, 0});
    // The rotation set above holds until the first SetLightPose.
    return MakeId<LightId>(state_->lights.Add(std::move(r)));
}
void Renderer::DestroyLight(LightId light) { state_->lights.Remove(light.value); }
void Renderer::SetLightPose(LightId light, const Vec3& position, const Quat& rotation) {
    if (LightRecord* l = state_->lights.Get(light.value)) {
        l->position = position;
        l->rotation = rotation;
    }
}
void Renderer::SetLightIntensity(LightId light, float intensity) {
    // Negative values become 0, so a light cannot subtract brightness.
    if (LightRecord* l = state_->lights.Get(light.value)) l->desc.intensity = std::max(intensity, 0.0f);
}
void Renderer::SetLightEnabled(LightId light, bool enabled) {
    if (LightRecord* l = state_->lights.Get(light.value)) l->desc.enabled = enabled;
}
void Renderer::SetLightColor(LightId light, Color color) {
    if (LightRecord* l = state_->lights.Get(light.value)) l->desc.color = color;
}
void Renderer::SetLightRange(LightId light, float range) {
    // The lower limit keeps the range above zero.
    if (LightRecord* l = state_->lights.Get(light.value)) l->desc.range = std::max(range, 1e-3f);
}
const LightDesc* Renderer::light(LightId light) const {
    const LightRecord* l = state_->lights.Get(light.value);
    return l ? &l->desc : nullptr;
}

void Renderer::SetSky(const SkySettings& sky) { state_->sky = sky; }
const SkySettings& Renderer::sky() const { return state_->sky; }

// Stores a corrected copy, so quality() reports the values in force, which can differ from those
// passed in.
void Renderer::SetQuality(const QualitySettings& q) {
    QualitySettings c = q;
    c.shadowResolution = std::clamp(c.shadowResolution, 128, 4096);
    c.shadowDistance = std::max(c.shadowDistance, 1.0f);
    c.resolutionScale = std::clamp(c.resolutionScale, 0.25f, 2.0f);
    // Rounds down to a supported sample count: 6 becomes 4, 3 becomes 2, and 1 becomes 0, which is
    // off.
    c.antiAliasing = c.antiAliasing >= 8 ? 8 : c.antiAliasing >= 4 ? 4 : c.antiAliasing >= 2 ? 2 : 0;
    state_->quality = c;
}
const QualitySettings& Renderer::quality() const { return state_->quality; }

// ---------------------------------------------------------------------------------------------
// Cameras

CameraId Renderer::CreateCamera(const CameraDesc& desc) {
    CameraRecord r;
    r.desc = desc;
    return MakeId<CameraId>(state_->cameras.Add(std::move(r)));
}
void Renderer::DestroyCamera(CameraId camera) { state_->cameras.Remove(camera.value); }
// Replaces the lens settings and leaves the pose alone; SetCameraPose does the reverse.
void Renderer::SetCamera(CameraId camera, const CameraDesc& desc) {
    if (CameraRecord* c = state_->cameras.Get(camera.value)) c->desc = desc;
}
void Renderer::SetCameraPose(CameraId camera, const Vec3& position, const Quat& rotation) {
    if (CameraRecord* c = state_->cameras.Get(camera.value)) {
        c->position = position;
        c->rotation = rotation;
    }
}
const CameraDesc* Renderer::camera(CameraId camera) const {
    const CameraRecord* c = state_->cameras.Get(camera.value);
    return c ? &c->desc : nullptr;
}
CameraProjection Renderer::cameraProjection(CameraId camera) const {
    const CameraRecord* c = state_->cameras.Get(camera.value);
    // An unknown camera gives the projection of a default camera at the origin, so callers need no
    // separate error path.
    if (!c) return MakeProjection(CameraDesc{}, {0, 0, 0}, {1, 0, 0, 0});
    return MakeProjection(c->desc, c->position, c->rotation);
}
// Reads the output size on each call, so a projection kept by a caller is out of date after
// SetOutputSize.
CameraProjection Renderer::MakeProjection(const CameraDesc& desc, const Vec3& position, const Quat& rotation) const {
    return CameraProjection::Make(desc, position, rotation, Vec2{state_->outputSize});
}

// ---------------------------------------------------------------------------------------------
// Particle effects

ParticleSystemId Renderer::CreateParticles(const ParticleSettings& settings) {
    // Seed 0 means none was given. The counter then gives each effect a different seed, and
    // effects created in the same order get the same sequence of seeds.
    uint64_t seed = settings.seed ? settings.seed : state_->nextParticleSeed++;
    return MakeId<ParticleSystemId>(state_->particles.Add(ParticleRecord{ParticleSimulation(settings, seed)}));
}
void Renderer::DestroyParticles(ParticleSystemId system) { state_->particles.Remove(system.value); }
void Renderer::SetParticleSettings(ParticleSystemId system, const ParticleSettings& settings) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->sim.SetSettings(settings);
}
const ParticleSettings* Renderer::particleSettings(ParticleSystemId system) const {
    const ParticleRecord* p = state_->particles.Get(system.value);
    return p ? &p->sim.settings() : nullptr;
}
void Renderer::SetParticlePose(ParticleSystemId system, const Mat4& localToWorld) {
    // The simulation takes the pose over at the next Step or EmitParticles.
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->pose = localToWorld;
}
// Concerns drawing alone: Step still advances a hidden effect, so its particles go on ageing.
void Renderer::SetParticlesVisible(ParticleSystemId system, bool visible) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->visible = visible;
}
void Renderer::PlayParticles(ParticleSystemId system) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->sim.Play();
}
void Renderer::StopParticles(ParticleSystemId system, ParticleStopMode mode) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->sim.Stop(mode);
}
void Renderer::ClearParticles(ParticleSystemId system) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->sim.Clear();
}
void Renderer::SetParticleEmission(ParticleSystemId system, bool enabled) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->sim.SetEmissionEnabled(enabled);
}
void Renderer::SetParticleRate(ParticleSystemId system, float perSecond) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) p->sim.SetRate(perSecond);
}
// Emit uses the emitter pose of the simulation's last step. The step of zero seconds hands over
// the current pose without moving time on; without it, an effect that was just moved would emit at
// its old place.
void Renderer::EmitParticles(ParticleSystemId system, int count) {
    if (ParticleRecord* p = state_->particles.Get(system.value)) {
        p->sim.Step(0, p->pose);  // takes the current pose
        p->sim.Emit(count);
    }
}
ParticleState Renderer::particleState(ParticleSystemId system) const {
    const ParticleRecord* p = state_->particles.Get(system.value);
    return p ? p->sim.state() : ParticleState{};
}
void Renderer::ReadParticles(ParticleSystemId system, std::vector<ParticlePoint>& out) const {
    out.clear();
    const ParticleRecord* p = state_->particles.Get(system.value);
    if (!p) return;
    // Particles of an effect simulated in emitter space are brought to world space here: (1, 0, 0)
    // under a pose shifted by (5, 0, 0) is returned as (6, 0, 0). Sizes are not scaled by the
    // pose.
    const bool world = p->sim.settings().worldSpace;
    out.reserve(p->sim.particles().size());
    for (const Particle& q : p->sim.particles())
        out.push_back({world ? q.position : Vec3{p->pose * Vec4{q.position, 1}}, p->sim.SizeOf(q)});
}

// ---------------------------------------------------------------------------------------------
// Trails

TrailId Renderer::CreateTrail(const TrailSettings& settings) {
    return MakeId<TrailId>(state_->trails.Add(TrailRecord{TrailPath(settings)}));
}
void Renderer::DestroyTrail(TrailId trail) { state_->trails.Remove(trail.value); }
void Renderer::SetTrailSettings(TrailId trail, const TrailSettings& settings) {
    if (TrailRecord* t = state_->trails.Get(trail.value)) t->path.SetSettings(settings);
}
const TrailSettings* Renderer::trailSettings(TrailId trail) const {
    const TrailRecord* t = state_->trails.Get(trail.value);
    return t ? &t->path.settings() : nullptr;
}
void Renderer::SetTrailHead(TrailId trail, const Vec3& position) {
    if (TrailRecord* t = state_->trails.Get(trail.value)) t->path.SetHead(position);
}
void Renderer::AddTrailPoint(TrailId trail, const Vec3& position) {
    if (TrailRecord* t = state_->trails.Get(trail.value)) t->path.AddPoint(position);
}
void Renderer::ClearTrail(TrailId trail) {
    if (TrailRecord* t = state_->trails.Get(trail.value)) t->path.Clear();
}
void Renderer::SetTrailEmitting(TrailId trail, bool emitting) {
    if (TrailRecord* t = state_->trails.Get(trail.value)) t->path.SetEmitting(emitting);
}
// As with particles, a hidden trail is still advanced by Step.
void Renderer::SetTrailVisible(TrailId trail, bool visible) {
    if (TrailRecord* t = state_->trails.Get(trail.value)) t->visible = visible;
}
int Renderer::trailPointCount(TrailId trail) const {
    const TrailRecord* t = state_->trails.Get(trail.value);
    return t ? static_cast<int>(t->path.points().size()) : 0;
}

// ---------------------------------------------------------------------------------------------
// Text

FontResult Renderer::LoadFont(const FontDesc& desc) {
    FontResult result;
    auto atlas = FontAtlas::Load(desc, result.status, result.message);
    // Load has filled in status and message by now, so a failure returns them with an empty font
    // id.
    if (!atlas) return result;
    TextureRecord tex;
    tex.desc.linearFilter = true;
    tex.desc.repeat = false;
    tex.desc.mipmaps = false;
    tex.desc.name = "font atlas " + desc.path;
    // The texture record borrows the atlas that the font record below owns. Moving the smart
    // pointer hands over ownership without moving the atlas itself, so this address stays valid
    // for as long as the font record keeps it.
    tex.atlas = atlas.get();
    TextureId texture = MakeId<TextureId>(state_->textures.Add(std::move(tex)));
    result.font = MakeId<FontId>(state_->fonts.Add(FontRecord{std::move(atlas), texture}));
    return result;
}

FontId Renderer::defaultFont() {
    if (!state_->defaultFontTried) {
        // Set before loading, so a missing font costs one attempt and not one per call. After a
        // failure the empty id is returned each time.
        state_->defaultFontTried = true;
        state_->defaultFont = LoadFont(FontDesc{}).font;
    }
    return state_->defaultFont;
}

TextExtent Renderer::MeasureText(FontId font, std::string_view utf8, float size) {
    FontAtlas* atlas = state_->Font(font ? font : defaultFont());
    // Text measures as empty when neither the given font nor the default one is available.
    return atlas ? atlas->Measure(utf8, size) : TextExtent{};
}

TextLabelId Renderer::CreateTextLabel(const TextLabelDesc& desc) {
    if (!desc.font) defaultFont();  // loaded now, so drawing finds it
    return MakeId<TextLabelId>(state_->labels.Add(LabelRecord{desc}));
}
void Renderer::DestroyTextLabel(TextLabelId label) { state_->labels.Remove(label.value); }
void Renderer::SetTextLabel(TextLabelId label, const TextLabelDesc& desc) {
    if (LabelRecord* l = state_->labels.Get(label.value)) l->desc = desc;
    // A changed label may have lost its font, so the default is loaded here just as on creation.
    if (!desc.font) defaultFont();
}
void Renderer::SetTextLabelText(TextLabelId label, std::string text) {
    if (LabelRecord* l = state_->labels.Get(label.value)) l->desc.text = std::move(text);
}
void Renderer::SetTextLabelTransform(TextLabelId label, const Mat4& localToWorld) {
    if (LabelRecord* l = state_->labels.Get(label.value)) l->desc.localToWorld = localToWorld;
}
void Renderer::SetTextLabelColor(TextLabelId label, Color color) {
    if (LabelRecord* l = state_->labels.Get(label.value)) l->desc.color = color;
}
void Renderer::SetTextLabelVisible(TextLabelId label, bool visible) {
    if (LabelRecord* l = state_->labels.Get(label.value)) l->desc.visible = visible;
}
const TextLabelDesc* Renderer::textLabel(TextLabelId label) const {
    const LabelRecord* l = state_->labels.Get(label.value);
    return l ? &l->desc : nullptr;
}

namespace {

// Rotates p around pivot. The caller passes cosine and sine so that they are computed once for all
// corners. A quarter turn (cos 0, sin 1) around the origin takes (1, 0) to (0, 1).
Vec2 Turn(Vec2 p, Vec2 pivot, float cosA, float sinA) {
    Vec2 d = p - pivot;
    return {pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA};
}

ImmediateColorVertex V(Vec3 p, Vec2 uv, Color c) { return {p, uv, c}; }

// Appends a quad of four corners (in order around it) as two triangles.
void PushQuad(ImmediateBatch& b, TextureId tex, const Vec3 p[4], Vec2 uvMin, Vec2 uvMax, Color c) {
    ImmediateColorVertex v0 = V(p[0], uvMin, c), v1 = V(p[1], {uvMax.x, uvMin.y}, c), v2 = V(p[2], uvMax, c),
                         v3 = V(p[3], {uvMin.x, uvMax.y}, c);
    // The two triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    b.Triangle(tex, v0, v1, v2);
    b.Triangle(tex, v0, v2, v3);
}

}  // namespace

// Adds a triangle and keeps runs, the stretches of vertices that share a texture and can go out in
// one draw. Only the last run is compared, because joining an earlier one would change the drawing
// order: font, font, icon, font makes three runs.
void ImmediateBatch::Triangle(TextureId texture, const ImmediateColorVertex& a, const ImmediateColorVertex& b,
                              const ImmediateColorVertex& c) {
    if (runs.empty() || runs.back().texture != texture)
        runs.push_back({texture, static_cast<uint32_t>(vertices.size()), 0});
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    runs.back().count += 3;
}

// Tries to load once, like defaultFont. If it fails the id is empty, and the text calls draw an
// empty font id with the regular default font.
FontId Renderer::defaultBoldFont() {
    if (!state_->defaultBoldFontTried) {
        state_->defaultBoldFontTried = true;
        FontDesc bold;
        bold.path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        state_->defaultBoldFont = LoadFont(bold).font;
    }
    return state_->defaultBoldFont;
}

void Renderer::DrawScreenText(const ScreenText& text) {
    // Backends that draw no pixels would queue triangles for nothing, so text is dropped here.
    if (!drawsPixels() || text.text.empty()) return;
    FontId id = text.font ? text.font : defaultFont();
    FontRecord* font = state_->fonts.Get(id.value);
    if (!font) return;
    std::vector<GlyphQuad> glyphs;
    font->atlas->Layout(text.text, text.size, text.align, glyphs);
    Vec2 origin = text.position;
    // Shifts the text by the font's descent, scaled from the atlas's line height to the text size:
    // descent 6 and line height 30 at size 20 add 4 to y.
    if (text.fromLineBottom) origin.y += font->atlas->descent() * text.size / font->atlas->lineHeight();
    float a = text.rotation * math::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    for (const GlyphQuad& g : glyphs) {
        Vec2 corners[4] = {origin + g.min, origin + Vec2{g.max.x, g.min.y}, origin + g.max, origin + Vec2{g.min.x, g.max.y}};
        Vec3 p[4];
        for (int k = 0; k < 4; ++k) {
            // text.pivot is a point on the screen, not a fraction of the text's size as in
            // DrawScreenQuad. Unrotated text skips the turn, so its corners keep their exact
            // coordinates.
            Vec2 q = text.rotation != 0 ? Turn(corners[k], text.pivot, ca, sa) : corners[k];
            p[k] = {q.x, q.y, 0};
        }
        PushQuad(state_->overlay, font->texture, p, g.uvMin, g.uvMax, text.color);
    }
}

void Renderer::DrawScreenQuad(const ScreenQuad& quad) {
    if (!drawsPixels()) return;
    TextureId tex = quad.texture;
    Vec2 uvMin = quad.uvMin, uvMax = quad.uvMax;
    if (!tex) {
        // Flat quads sample the font atlas's white texels, so they batch with text.
        if (FontRecord* font = state_->fonts.Get(defaultFont().value)) {
            tex = font->texture;
            // Both corners get the same point, so the whole quad samples one white spot and shows
            // its plain colour. If no default font could be loaded, the texture stays empty.
            uvMin = uvMax = font->atlas->whiteUv();
        }
    }
    // The pivot is a fraction of the quad: (0.5, 0.5) on a quad from (10, 10) to (30, 20) is the
    // point (20, 15).
    Vec2 pivot = quad.min + (quad.max - quad.min) * quad.pivot;
    float a = quad.rotation * math::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    Vec2 corners[4] = {quad.min, {quad.max.x, quad.min.y}, quad.max, {quad.min.x, quad.max.y}};
    Vec3 p[4];
    for (int k = 0; k < 4; ++k) {
        Vec2 q = Turn(corners[k], pivot, ca, sa);
        p[k] = {q.x, q.y, 0};
    }
    PushQuad(state_->overlay, tex, p, uvMin, uvMax, quad.color);
}

namespace {
void PushFan(ImmediateBatch& b, const ImmediateFan& fan) {
    // All triangles share vertex 0, so five vertices make three triangles and fewer than three
    // make none. Writing i + 1 < size avoids size - 1, which would wrap around for an empty fan.
    for (size_t i = 1; i + 1 < fan.vertices.size(); ++i)
        b.Triangle(fan.texture, V(fan.vertices[0].position, fan.vertices[0].uv, fan.color),
                   V(fan.vertices[i].position, fan.vertices[i].uv, fan.color),
                   V(fan.vertices[i + 1].position, fan.vertices[i + 1].uv, fan.color));
}
}  // namespace

void Renderer::DrawScreenFan(const ImmediateFan& fan) {
    if (drawsPixels()) PushFan(state_->overlay, fan);
}

void Renderer::DrawWorldFan(const ImmediateFan& fan) {
    if (drawsPixels()) PushFan(state_->worldOverlay, fan);
}

void Renderer::DrawWorldQuad(const WorldQuad& quad) {
    // The corners are already world positions, and an empty texture is passed on as it is, without
    // the white texel used for screen quads.
    if (drawsPixels()) PushQuad(state_->worldOverlay, quad.texture, quad.corners, quad.uvMin, quad.uvMax, quad.color);
}

void Renderer::DrawWorldText(const WorldText& text) {
    if (!drawsPixels() || text.text.empty()) return;
    FontId id = text.font ? text.font : defaultFont();
    FontRecord* font = state_->fonts.Get(id.value);
    if (!font) return;
    std::vector<GlyphQuad> glyphs;
    font->atlas->Layout(text.text, text.size, text.align, glyphs);
    for (const GlyphQuad& g : glyphs) {
        Vec2 corners[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
        Vec3 p[4];
        // Glyphs are laid out in the local xy plane at z = 0 and then placed by the matrix, so the
        // text size is in local units and grows with the matrix's scale.
        for (int k = 0; k < 4; ++k) p[k] = Vec3{text.localToWorld * Vec4{corners[k].x, corners[k].y, 0, 1}};
        PushQuad(state_->worldOverlay, font->texture, p, g.uvMin, g.uvMax, text.color);
    }
}

// ---------------------------------------------------------------------------------------------
// Debug overlay

void Renderer::SetDebugOverlay(bool visible) { state_->debugOverlay = visible; }
bool Renderer::debugOverlay() const { return state_->debugOverlay; }

void Renderer::QueueOverlay() {
    // These are the numbers of the previous frame, since the current one has not been drawn yet.
    const FrameStats& s = state_->lastStats;
    char text[256];
    std::snprintf(text, sizeof text, "%s  %.2f ms\ndraw calls %d (shadow %d)\ntriangles %d\nbatches %d  objects %d\nparticles %d",
                  backendName(), state_->lastFrameMs, s.drawCalls, s.shadowDrawCalls, s.triangles, s.batches,
                  s.visibleObjects, s.particles);
    float size = 22.0f;
    // Screen y grows upwards, so the first line sits near the top: at an output height of 1080
    // this gives y = 1080 - 12 - 22 = 1046.
    Vec2 origin{12, static_cast<float>(state_->outputSize.y) - 12 - size};
    TextExtent e = MeasureText({}, text, size);
    ScreenQuad panel;
    // The panel reaches below the origin by the measured height of all lines, less 0.6 of a line:
    // with a height of 110 its lower edge is 1046 - 110 + 13.2 = 949.2.
    panel.min = {origin.x - 6, origin.y - e.height + size * 0.6f};
    panel.max = {origin.x + e.width + 8, origin.y + size + 2};
    panel.color = {0, 0, 0, 0.55f};
    // Queued before the text so that it lies behind it. When the default font is loaded, both use
    // its atlas texture and share one run.
    DrawScreenQuad(panel);
    DrawScreenText(ScreenText{text, origin, size, {1, 1, 0.6f, 1}, TextAlign::Left, {}});
}

// ---------------------------------------------------------------------------------------------
// Stepping and drawing

void Renderer::Step(float dt) {
    // A negative step counts as zero, so time does not run backwards.
    dt = std::max(dt, 0.0f);
    state_->time += dt;
    state_->lastDt = dt;
    // Visibility is not checked, so whether an effect is still alive does not depend on its being
    // shown.
    state_->particles.ForEach([&](uint32_t, ParticleRecord& p) { p.sim.Step(dt, p.pose); });
    state_->trails.ForEach([&](uint32_t, TrailRecord& t) { t.path.Step(dt); });
}

// Draws one frame and returns its figures. The debug overlay is queued last, just before
// DrawFrame, so it lies over the other screen items.
FrameStats Renderer::Render() {
    auto start = std::chrono::steady_clock::now();
    if (state_->debugOverlay && drawsPixels()) QueueOverlay();
    FrameStats stats = DrawFrame(*state_);
    // Immediate items last for one frame: what should stay on screen has to be queued again before
    // each Render.
    DiscardFrame();
    state_->lastStats = stats;
    // The wall time of this call, from before the overlay was queued to after the batches were
    // emptied. The next frame's overlay shows it.
    state_->lastFrameMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

// Can also be called without Render, to drop what was queued for a frame that will not be drawn;
// otherwise those items would appear in the next one.
void Renderer::DiscardFrame() {
    state_->overlay.Clear();
    state_->worldOverlay.Clear();
}

const FrameStats& Renderer::lastFrameStats() const { return state_->lastStats; }

}  // namespace sw
