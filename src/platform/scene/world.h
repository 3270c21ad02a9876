#pragma once
// The world: the loaded scene and the persistent objects, the services, the clock, the
// scheduler, the random generator, the type registry and the layer table. One frame (Step)
// runs the stages of docs/architecture.md, "Frame order", always in the same order, so one
// seed and one input stream give one result.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component_index.h"
#include "platform/scene/component_list.h"
#include "platform/scene/layer_table.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_load.h"
#include "platform/scene/world_system.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

namespace sw {

class AssetDatabase;
struct TemplateAsset;
struct ObjectDesc;

struct WorldOptions {
    std::filesystem::path assetsRoot;  // empty: no asset database (code-built worlds)
    uint64_t seed = 1;
    int maxPhysicsStepsPerFrame = 5;   // bounds catch-up after a long frame (0.1 s of game time)
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- frame ----
    // Runs one frame of unscaledSeconds [s, >= 0].
    void Step(double unscaledSeconds);

    // ---- objects ----
    // Makes a new active object at the scene root (or under parent, at local zero).
    Object* CreateObject(std::string name = "Object", Transform* parent = nullptr);
    // Instantiates a template by resource path; the created hooks of its active
    // components run inside the call. Throws AssetError for a missing or broken template.
    Object* Instantiate(const std::string& resourcePath, Transform* parent = nullptr, bool keepWorld = false);
    Object* Instantiate(const TemplateAsset& asset, Transform* parent = nullptr, bool keepWorld = false);
    // Copies a live object and its subtree (registered components with their fields);
    // references inside the subtree point into the copy. The copy's hooks run inside.
    Object* Instantiate(const Object& original, Transform* parent = nullptr, bool keepWorld = false);
    // Instantiates at a world pose.
    Object* Instantiate(const std::string& resourcePath, const Vec3& position, const Quat& rotation);
    // Destroys an object (with its subtree) or a component at the end of this frame.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Marks the object's root to survive scene loads.
    void DontDestroyOnLoad(Object* object);

    // ---- searches (active objects only) ----
    // Each costs the components of type T (and its derived types), not every component:
    // see ComponentIndex.
    template <class T>
    T* FindObjectOfType() const {
        return static_cast<T*>(index_.First(index_.QueryOf<T>()));
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<void*> found;
        index_.Gather(index_.QueryOf<T>(), found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    // The world's components by type (objects search through it).
    const ComponentIndex& componentIndex() const { return index_; }
    // Every object with this tag, active or not, in the order they took it. The default tag
    // ("Untagged"), which most objects keep, is not indexed: asking for it gives nothing.
    const std::vector<Object*>& ObjectsWithTag(const std::string& tag) const;
    // The first active object named name, or nullptr.
    Object* Find(const std::string& name) const;
    // Every root object, persistent ones included, in creation order.
    std::vector<Object*> Roots() const;
    // Objects alive now (destroyed ones leave at the end of their frame).
    size_t objectCount() const;

    // ---- scenes ----
    // Starts loading scene name ("Scenes/<name>"); it replaces the current scene at the
    // end of a frame once allowed, while persistent objects stay.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Loads a scene at the end of this frame.
    void LoadScene(const std::string& name) { LoadSceneAsync(name); }
    // Loads a scene now (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // ---- services ----
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    // Returns the layer names (none until the application hands its table over).
    const LayerTable& layers() const { return layers_; }
    // Takes the layer table the application loaded; before the physics service is made,
    // which builds its layers from it.
    void SetLayers(LayerTable layers) { layers_ = std::move(layers); }
    // The asset database; throws AssetError when the world has none.
    AssetDatabase& assets();
    bool hasAssets() const { return assets_ != nullptr; }

    // Hands a service to the world, which owns it from then on.
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    // Returns the service of type T, or nullptr.
    template <class T>
    T* GetService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Adds a system; its hooks run each frame, in the order systems were added.
    WorldSystem& AddSystem(std::unique_ptr<WorldSystem> system);
    // Returns the first system that is a T, or nullptr (remembered until a system is added).
    template <class T>
    T* GetSystem() const {
        const auto it = systemCache_.find(&typeid(T));
        if (it != systemCache_.end()) return static_cast<T*>(it->second);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        systemCache_.emplace(&typeid(T), found);
        return found;
    }

    // ---- application ----
    // Tells every active component the application paused (true) or resumed (false).
    void SendApplicationPause(bool paused);
    // Tells every active component the application quits.
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Grows whenever any transform changes parent, so caches of what lies above an object
    // (a collider's body) know when to look again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Grows whenever an object comes or goes or changes parent or tag, so a cache of the
    // scene's objects knows when to look again (components: ComponentIndex::Version).
    std::uint64_t objectsVersion() const { return objectsVersion_; }

    // ---- called by objects and transforms ----
    void OnParentChanged(Object& o);
    void OnActiveChanged(Object& o);
    void OnEnabledChanged(Component& c);
    void OnTagChanged(Object& o, const std::string& oldTag);
    // hooks: the per-frame hooks the component's exact type overrides (HooksOf).
    void AttachComponent(Object& o, std::unique_ptr<Component> c, const TypeInfo* type, std::uint8_t hooks);

private:
    class Builder;

    Object* NewObject(std::string name);
    void RefreshActivity(Object& root);
    void Activate(std::vector<Object*>& became);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void FlushDestroyed();
    void DestroyNow(Object& o);
    void DestroyComponentNow(Component& c);
    void AdvanceSceneLoads();
    void ActivateScene(const std::string& name);
    void InstantiateScene(const TemplateAsset& scene);
    Object* BuildTemplate(const TemplateAsset& asset, const std::function<void(Object&)>& place);
    void SetScene(Object& o, int sceneId);
    void Forget(Component& c);
    void CompactLists(bool force);

    WorldOptions options_;
    TypeRegistry types_;
    Clock clock_;
    Scheduler scheduler_{clock_};
    Random random_;
    LayerTable layers_;
    std::unique_ptr<AssetDatabase> assets_;

    std::vector<std::unique_ptr<Object>> objects_;
    ComponentList components_;       // creation order; holes where destroyed
    ComponentList updaters_;         // those whose type overrides OnUpdate
    ComponentList physicsSteppers_;  // … OnPhysicsStep
    ComponentList lateUpdaters_;     // … OnLateUpdate
    mutable ComponentIndex index_;   // a cache of answers to searches, hence mutable
    std::uint64_t nextComponentSeq_ = 1;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t objectsVersion_ = 0;
    std::unordered_map<std::string, std::vector<Object*>> tagged_;  // but "Untagged"
    std::size_t objectHoles_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<std::pair<Object*, std::shared_ptr<bool>>> destroyQueue_;
    std::vector<std::pair<Component*, std::shared_ptr<bool>>> destroyComponentQueue_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    mutable std::unordered_map<const std::type_info*, void*> systemCache_;  // GetSystem's answers
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;

    int64_t physicsAccumulator_ = 0;
    uint64_t nextObjectId_ = 1;
    int sceneId_ = 1;
    std::string sceneName_;
    int buildDepth_ = 0;  // > 0 while a template is being built: no hooks run
    bool quitRequested_ = false;
};

}  // namespace sw
