#pragma once
// A scene object: a name, a tag, a layer, an active flag, one transform and its
// components. Objects are made and destroyed by the world, never by hand.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_index.h"
#include "platform/scene/transform.h"

namespace sw {

struct TypeInfo;

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer index [0, 31]; names are in the world's layer table.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer; }

    // The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    // Active in the hierarchy: its own flag and every parent's are set.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Sets the own flag; activation and deactivation hooks run at once.
    void SetActive(bool active);

    // Components on this object.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        if (components_.empty()) return nullptr;
        return static_cast<T*>(FirstOf(types_->QueryOf<T>()));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (!components_.empty()) AllOf(types_->QueryOf<T>(), out);
        return out;
    }
    // Adds a component; its hooks run at once when the object is active.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c), typeid(T), HooksOf<T>());
        return raw;
    }
    // Adds a component of a registered type.
    Component* AddComponent(const TypeInfo& type);

    // First component of type T on this object or below, depth first, self first.
    // Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        const std::uint32_t q = types_->QueryOf<T>();
        void* found = nullptr;
        Walk(includeInactive, [&](Object& o) {
            found = o.FirstOf(q);
            return found == nullptr;
        });
        return static_cast<T*>(found);
    }
    // Every component of type T on this object and below, in search order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        const std::uint32_t q = types_->QueryOf<T>();
        std::vector<T*> out;
        Walk(includeInactive, [&](Object& o) {
            o.AllOf(q, out);
            return true;
        });
        return out;
    }
    // First component of type T on this object or above.
    template <class T>
    T* GetComponentInParent() {
        const std::uint32_t q = types_->QueryOf<T>();
        for (Transform* t = &transform_; t; t = t->parent())
            if (void* c = t->object().FirstOf(q)) return static_cast<T*>(c);
        return nullptr;
    }

    // Marked to survive scene loads (set on the root by the world).
    bool persistent() const { return sceneId_ == 0; }
    int sceneId() const { return sceneId_; }
    bool destroying() const { return destroying_; }
    uint64_t id() const { return id_; }
    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

private:
    friend class World;

    // Visits this object and its descendants depth first while visit returns true.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* c : transform_.children())
            if (!c->object().Walk(includeInactive, visit)) return false;
        return true;
    }
    void Attach(std::unique_ptr<Component> c, std::type_index type, std::uint8_t hooks);
    // The first (every) component of a search of the world's index, not being destroyed.
    void* FirstOf(std::uint32_t query) const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (void* p = types_->Cast(query, *c)) return p;
        return nullptr;
    }
    template <class T>
    void AllOf(std::uint32_t query, std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (void* p = types_->Cast(query, *c)) out.push_back(static_cast<T*>(p));
    }

    World* world_;
    const ComponentIndex* types_;  // the world's components by type
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    int sceneId_ = -1;
    uint64_t id_ = 0;
    size_t index_ = 0;  // in the world's object list
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sw
