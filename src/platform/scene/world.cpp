/*
 * Runs the frame, the life cycle of objects and components, and scene changes. Step calls the
 * systems and the component hooks stage by stage; AttachComponent sorts components into the lists
 * those stages walk. Changes of parent or active flag lead to RefreshActivity, which runs the
 * created, enabled and disabled hooks. Destroy marks and queues, and FlushDestroyed frees at the
 * end of the frame or during a scene change. Freed entries leave null holes until CompactLists
 * closes them, which is why loops over the lists test each pointer.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/assets/asset_database.h"
#include "platform/assets/record_asset.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"

namespace sw {

namespace {
constexpr const char* kUntagged = "Untagged";  // the default tag, not indexed
const std::vector<Object*> kNoObjects;
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
    LayerTable::RegisterTypes(types_);  // the world's own record: the application loads it by type
    if (!options_.assetsRoot.empty()) {
        assets_ = std::make_unique<AssetDatabase>(types_, options_.assetsRoot);
        RegisterTemplateKinds(*assets_);
        RegisterRecordKind(*assets_);
    }
}

World::~World() {
    // Objects go first, so that components can still reach the services while they are destroyed.
    for (Object* root : Roots()) DestroyNow(*root);
    objects_.clear();
    systemCache_.clear();
    systems_.clear();
    services_.clear();
}

AssetDatabase& World::assets() {
    if (!assets_) throw AssetError("", "", "this world has no asset database");
    return *assets_;
}

WorldSystem& World::AddSystem(std::unique_ptr<WorldSystem> system) {
    systems_.push_back(std::move(system));
    // Whatever was cached was worked out without the new system.
    systemCache_.clear();
    return *systems_.back();
}

// ---- frame ----

void World::Step(double unscaledSeconds) {
    clock_.BeginFrame(unscaledSeconds);

    // 1. input
    for (auto& s : systems_) s->PollInput();
    // The physics loop skips components that have not started, so pending ones start first to take
    // part in this frame's steps.
    RunPendingStarts();

    // 2. fixed steps, bounded so that a long frame cannot snowball
    const int64_t fixed = Clock::ToTicks(Clock::kFixedStep);
    // Time left over is carried to the next frame: a frame worth 2.5 steps runs 2 and keeps half a
    // step.
    physicsAccumulator_ += clock_.deltaTicks();
    int steps = 0;
    while (physicsAccumulator_ >= fixed) {
        if (steps == options_.maxPhysicsStepsPerFrame) {
            // At the cap, the whole steps still owed are dropped and the fraction is kept. With a
            // cap of 5 and 7.3 steps owed, 5 run, 2 are lost and 0.3 remains.
            physicsAccumulator_ %= fixed;
            break;
        }
        clock_.SetInFixedStep(true);
        // The count is read once, so a component added by a callback does not lengthen this pass.
        for (size_t i = 0, n = physicsSteppers_.size(); i < n; ++i) {
            Component* c = physicsSteppers_[i];
            if (c && c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->OnPhysicsStep();
        }
        for (auto& s : systems_) s->PhysicsStep(Clock::kFixedStep);
        clock_.SetInFixedStep(false);
        physicsAccumulator_ -= fixed;
        ++steps;
    }

    // 3. navigation agents
    for (auto& s : systems_) s->NavigationStep(clock_.deltaTime());

    // 4. per-frame updates, in creation order; what is created now starts next frame
    RunPendingStarts();
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->OnUpdate();
    }

    // 5. invocations and routines
    scheduler_.RunDue();

    // 6. animation, then the after-animation-step callbacks (run by the animation system)
    for (auto& s : systems_) s->AnimationStep(clock_.deltaTime(), clock_.unscaledDeltaTime());

    // 7. late updates
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->OnLateUpdate();
    }

    // 8. destruction, scene changes, presentation
    FlushDestroyed();
    // Queued loads replace the scene here, after the update stages, so the end-of-frame and
    // present calls below already meet the new one.
    AdvanceSceneLoads();
    for (auto& s : systems_) s->EndOfFrame();
    for (auto& s : systems_) s->Present();
}

void World::QueueStart(Component& c) {
    // A component starts once in its life, and the queued flag stops a second entry when it is
    // disabled and enabled again before its start.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void World::RunPendingStarts() {
    // Starting may instantiate more; those start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Forget puts a null here when a waiting component is destroyed.
        if (!c) continue;
        // Cleared before the checks, or a component skipped for being disabled could not be queued
        // again.
        c->startQueued_ = false;
        if (c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;  // re-queued when enabled
        // Set before the hook, so that toggling the component inside OnStarted does not queue
        // another start.
        c->started_ = true;
        c->OnStarted();
    }
    pendingStart_.clear();
}

// ---- objects ----

Object* World::NewObject(std::string name) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* o = objects_.back().get();
    o->id_ = nextObjectId_++;
    // The slot number lets DestroyNow empty the entry without a search; CompactLists must renumber
    // it whenever entries move.
    o->index_ = objects_.size() - 1;
    o->sceneId_ = sceneId_;
    ++objectsVersion_;
    return o;
}

Object* World::CreateObject(std::string name, Transform* parent) {
    Object* o = NewObject(std::move(name));
    // With a parent, SetParent reaches OnParentChanged, which passes on the scene and refreshes
    // activity. A root has to ask for the refresh itself.
    if (parent) o->transform().SetParent(parent, false);
    else if (buildDepth_ == 0) RefreshActivity(*o);
    return o;
}

void World::AttachComponent(Object& o, std::unique_ptr<Component> c, const TypeInfo* type, std::uint8_t hooks) {
    Component* raw = c.get();
    raw->object_ = &o;
    raw->type_ = type;
    raw->seq_ = nextComponentSeq_++;
    o.components_.push_back(std::move(c));
    components_.Add(raw->seq_, raw);
    index_.Add(*raw, hooks);
    // The frame's stages visit only the components with work in them.
    if (hooks & kHookUpdate) updaters_.Add(raw->seq_, raw);
    if (hooks & kHookPhysicsStep) physicsSteppers_.Add(raw->seq_, raw);
    if (hooks & kHookLateUpdate) lateUpdaters_.Add(raw->seq_, raw);
    // On an inactive object the component is just registered; Activate runs its hooks later.
    if (!o.activeInHierarchy_) return;
    raw->created_ = true;
    raw->OnCreated();
    // OnCreated may have disabled the component or deactivated the object, so both are read after
    // it.
    if (raw->enabled_ && o.activeInHierarchy_) {
        raw->OnEnabled();
        QueueStart(*raw);
    }
}

void World::SetScene(Object& o, int sceneId) {
    o.sceneId_ = sceneId;
    for (Transform* c : o.transform().children()) SetScene(c->object(), sceneId);
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // The whole tree is marked from its root, because ActivateScene decides by root what survives.
    SetScene(object->transform().root().object(), 0);
}

void World::OnParentChanged(Object& o) {
    ++hierarchyVersion_;
    ++objectsVersion_;
    // A child takes its parent's scene, so a tree shares one. An object moved to the top keeps the
    // scene it had, even if that is the persistent one.
    if (Transform* p = o.transform().parent()) SetScene(o, p->object().sceneId_);
    // While buildDepth_ is above 0 activity is left alone, so new objects stay inactive and their
    // hooks wait.
    if (buildDepth_ > 0) return;
    RefreshActivity(o);
}

void World::OnActiveChanged(Object& o) {
    if (buildDepth_ > 0) return;
    RefreshActivity(o);
}

void World::OnEnabledChanged(Component& c) {
    Object& o = c.object();
    // Elsewhere the flag change needs no hook now: activation reads enabled_ when it comes.
    if (!o.activeInHierarchy_ || !c.created_ || c.destroying_) return;
    if (c.enabled_) {
        c.OnEnabled();
        QueueStart(c);
    } else {
        c.OnDisabled();
    }
}

namespace {
void CollectChanged(Object& o, bool now, std::vector<Object*>& out) {
    if (o.activeInHierarchy() == now) return;
    out.push_back(&o);
    // A child whose own flag is off is inactive whatever its parents do, so nothing below it can
    // change.
    for (Transform* c : o.transform().children())
        if (c->object().activeSelf()) CollectChanged(c->object(), now, out);
}
}  // namespace

void World::RefreshActivity(Object& o) {
    Transform* p = o.transform().parent();
    // The parent's flag already accounts for all its ancestors, so one level is enough.
    const bool now = o.activeSelf_ && (!p || p->object().activeInHierarchy_);
    if (now == o.activeInHierarchy_) return;
    std::vector<Object*> changed;
    CollectChanged(o, now, changed);
    // The whole subtree gets its new state before the first hook runs, so hooks never see it half
    // switched.
    for (Object* x : changed) x->activeInHierarchy_ = now;
    if (now) {
        Activate(changed);
        return;
    }
    for (Object* x : changed) {
        // Walked by index with the size read each turn, because a hook may add components and
        // reallocate the vector.
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->created_ && c->enabled_ && !c->destroying_) c->OnDisabled();
            scheduler_.StopRoutines(c);
        }
        for (auto& s : systems_) s->OnObjectDeactivated(*x);
    }
}

void World::Activate(std::vector<Object*>& became) {
    // Every created hook of the subtree runs before any enabled hook, so partners found
    // when enabled have built their caches.
    for (Object* x : became)
        for (size_t i = 0; i < x->components_.size() && x->activeInHierarchy_; ++i) {
            Component* c = x->components_[i].get();
            if (!c->created_ && !c->destroying_) {
                c->created_ = true;
                c->OnCreated();
            }
        }
    for (Object* x : became) {
        // An earlier hook may have deactivated this object again, so the flag is tested before
        // each further call.
        if (!x->activeInHierarchy_) continue;
        for (size_t i = 0; i < x->components_.size() && x->activeInHierarchy_; ++i) {
            Component* c = x->components_[i].get();
            if (c->created_ && c->enabled_ && !c->destroying_) {
                c->OnEnabled();
                QueueStart(*c);
            }
        }
        if (x->activeInHierarchy_)
            for (auto& s : systems_) s->OnObjectActivated(*x);
    }
}

// ---- destruction ----

void World::Destroy(Object* object) {
    if (!object || object->destroying_) return;
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // The whole subtree is marked at once, so Find passes over it for the rest of the frame.
        // The top object alone is queued, since DestroyNow takes its descendants along.
        o->destroying_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->object());
    }
    destroyQueue_.emplace_back(object, object->alive_);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    destroyComponentQueue_.emplace_back(component, component->alive_);
}

void World::FlushDestroyed() {
    // Hooks run by the destruction may queue more, which goes in the same flush.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // A queued object or component may be gone already with an ancestor: its
        // life token says so.
        std::vector<std::pair<Component*, std::shared_ptr<bool>>> comps;
        // Swapped out first, so entries added by hooks land in a fresh list and not in the one
        // being walked.
        comps.swap(destroyComponentQueue_);
        for (auto& [c, alive] : comps)
            if (*alive) DestroyComponentNow(*c);
        std::vector<std::pair<Object*, std::shared_ptr<bool>>> objs;
        objs.swap(destroyQueue_);
        for (auto& [o, alive] : objs)
            if (*alive) DestroyNow(*o);
    }
    CompactLists(false);
}

void World::Forget(Component& c) {
    components_.Remove(c.seq_);
    // Must be read before index_.Remove takes the component out of the index.
    const std::uint8_t hooks = index_.HooksOf(c);
    if (hooks & kHookUpdate) updaters_.Remove(c.seq_);
    if (hooks & kHookPhysicsStep) physicsSteppers_.Remove(c.seq_);
    if (hooks & kHookLateUpdate) lateUpdaters_.Remove(c.seq_);
    index_.Remove(c);
    // Nulled in place, not erased, because RunPendingStarts may be walking this list by position.
    if (c.startQueued_) std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void World::CompactLists(bool force) {
    // Holes are dropped once they are half of a list, so a frame that destroys a few
    // objects does not pay for every component alive.
    for (ComponentList* list : {&components_, &updaters_, &physicsSteppers_, &lateUpdaters_}) list->Compact(force);
    index_.Compact();
    // With 100 slots, 49 holes are left alone and 50 trigger the clean-up; force closes even a
    // single one.
    if (objectHoles_ == 0 || (!force && objectHoles_ * 2 < objects_.size())) return;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
    objectHoles_ = 0;
}

void World::DestroyComponentNow(Component& c) {
    Object& o = c.object();
    c.destroying_ = true;
    if (c.created_ && c.enabled_ && o.activeInHierarchy_) c.OnDisabled();
    // OnDestroyed pairs with OnCreated: a component whose object was never active gets neither.
    if (c.created_) c.OnDestroyed();
    scheduler_.RemoveOwner(&c);
    *c.alive_ = false;
    // Has to come before the erase below, which frees c.
    Forget(c);
    auto& list = o.components_;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void World::DestroyNow(Object& root) {
    std::vector<Object*> all;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        o->destroying_ = true;
        auto& ch = o->transform().children();
        // Pushed in reverse so that they pop in sibling order: for children A, B, C the list holds
        // the root, A with its descendants, then B, then C.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
    for (Object* o : all) {
        // All components of an object are disabled before the first of them gets OnDestroyed.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroying_ = true;
            if (c->created_ && c->enabled_ && o->activeInHierarchy_) c->OnDisabled();
        }
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_) c->OnDestroyed();
            scheduler_.RemoveOwner(c);
            *c->alive_ = false;
        }
        for (auto& s : systems_) s->OnObjectDestroyed(*o);
    }
    if (Transform* p = root.transform().parent()) {
        // The parent outlives this call, so its child list must let go of the root before the root
        // is freed.
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &root.transform()));
        root.transform().parent_ = nullptr;
    }
    for (Object* o : all)
        for (const auto& c : o->components_) Forget(*c);
    // Children first, so no object outlives the transforms it points to.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Object* o = *it;
        o->transform().children_.clear();
        o->transform().parent_ = nullptr;
        if (!o->CompareTag(kUntagged)) std::erase(tagged_[o->tag()], o);
        // Frees the object with its components and leaves an empty slot, so the slot numbers of
        // the others stay valid.
        objects_[o->index_].reset();
        ++objectHoles_;
        ++objectsVersion_;
    }
}

// ---- searches ----

void World::OnTagChanged(Object& o, const std::string& oldTag) {
    ++objectsVersion_;
    // Default-tagged objects have no entry in tagged_, so neither side of the change touches the
    // index for that tag.
    if (oldTag != kUntagged) std::erase(tagged_[oldTag], &o);
    if (!o.CompareTag(kUntagged)) tagged_[o.tag()].push_back(&o);
}

const std::vector<Object*>& World::ObjectsWithTag(const std::string& tag) const {
    // Uses find, so asking for an unknown tag adds no entry.
    const auto it = tagged_.find(tag);
    return it == tagged_.end() ? kNoObjects : it->second;
}

Object* World::Find(const std::string& name) const {
    // Scans in creation order, so of several active objects with this name the oldest is returned.
    for (const auto& o : objects_)
        if (o && !o->destroying_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

size_t World::objectCount() const {
    size_t n = 0;
    // Holes are not counted, but objects queued for destruction are until the flush.
    for (const auto& o : objects_) n += o ? 1 : 0;
    return n;
}

std::vector<Object*> World::Roots() const {
    // Returns a separate list, so callers can destroy roots while walking it.
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) out.push_back(o.get());
    return out;
}

// ---- scenes ----

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>(name);
    // Nothing is read yet: a bad name shows up when AdvanceSceneLoads reaches the entry.
    sceneLoads_.push_back(load);
    return load;
}

void World::LoadSceneNow(const std::string& name) {
    ActivateScene(name);
}

void World::AdvanceSceneLoads() {
    if (sceneLoads_.empty()) return;
    // Loads are handled one at a time in request order, so one held by allowSceneActivation also
    // holds those behind it.
    std::shared_ptr<SceneLoad> load = sceneLoads_.front();
    if (!load->prepared_) {
        assets().Load<TemplateAsset>("Scenes/" + load->name());  // parse now; fails early when broken
        load->prepared_ = true;
        load->progress_ = 0.9f;
    }
    if (!load->allowSceneActivation) return;
    // Removed before activation, whose hooks may queue further loads. If activation throws, this
    // load is not tried again next frame.
    sceneLoads_.erase(sceneLoads_.begin());
    ActivateScene(load->name());
    load->progress_ = 1.0f;
    load->done_ = true;
}

void World::ActivateScene(const std::string& name) {
    auto asset = assets().Load<TemplateAsset>("Scenes/" + name);
    // Checked before anything is destroyed, so a wrong asset leaves the current scene standing.
    if (!asset->scene) throw AssetError(asset->file, "/kind", "\"Scenes/" + name + "\" is not a scene");
    for (Object* root : Roots())
        if (!root->persistent() && !root->destroying_) DestroyNow(*root);
    // Frees the roots skipped above because they were already marked, and whatever the hooks
    // queued meanwhile, before the new scene is built.
    FlushDestroyed();
    // Raised before instantiating, because NewObject stamps objects with the current number.
    ++sceneId_;
    sceneName_ = name;
    InstantiateScene(*asset);
}

// ---- application ----

void World::SendApplicationPause(bool paused) {
    // The size is read each turn, so components added by a callback are reached too. Disabled
    // components on active objects are also told.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->created_ && c->object().activeInHierarchy_) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->created_ && c->object().activeInHierarchy_) c->OnApplicationQuit();
}

}  // namespace sw
