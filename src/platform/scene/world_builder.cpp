// Instantiation of templates and scenes: objects are built with hooks held back,
// references inside the tree resolve once it exists, then the tree activates.

#include <algorithm>

#include "platform/assets/asset_database.h"
#include "platform/assets/database_asset_resolver.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/world.h"

namespace sw {

// Builds the object tree of a template or scene from its descriptions and ties up the references
// in it. Build makes the objects and Apply fills them in; while fields are read, references arrive
// at Defer and wait in pending_, since their target may not exist yet. Resolve then follows each
// path and assigns the object found. Each nested base gets a Scope of its own, so its paths start
// at its own root and its errors name its own file.
class World::Builder final : public ReferenceResolver {
public:
    explicit Builder(World& w) : w_(w), assets_(w.hasAssets() ? &w.assets() : nullptr) {}

    // One starting point for paths: the asset they were written in and the built objects they
    // begin from.
    struct Scope {
        const TemplateAsset* asset = nullptr;
        std::vector<Object*> roots;
    };

    // A description without a base must carry a name, since *d.name is read directly. With a base,
    // the base tree is built first under the same parent, then d is applied on top as overrides
    // that belong to the outer scope.
    Object* Build(const ObjectDesc& d, Transform* parent, Scope& scope) {
        Object* o;
        if (d.base) {
            auto inner = std::make_unique<Scope>();
            inner->asset = d.base.get();
            // The base's paths are resolved while its objects still have the base's names: a
            // rename in d comes later, in Apply, so it cannot break a path written inside the
            // base.
            o = Build(d.base->roots[0], parent, *inner);
            // The nested tree is whole now: resolve its references before the overrides
            // below may read its fields again (a list read anew frees the old elements).
            Resolve(inner.get());
            scopes_.push_back(std::move(inner));
        } else {
            o = w_.NewObject(*d.name);
            if (parent) o->transform().SetParent(parent, false);
        }
        // In a template only the first object becomes a root, in a scene every object without a
        // parent. It is recorded before Apply, so that the caller's catch block finds it and
        // destroys it when Apply throws.
        if (scope.roots.empty() || (scope.asset->scene && !parent)) scope.roots.push_back(o);
        Apply(d, *o, scope);
        return o;
    }

    // Resolves the pending references of one scope, or of all when scope is null.
    void Resolve(const Scope* scope = nullptr) {
        // Entries of other scopes are kept for a later call. Ambiguity is tested before absence,
        // because Lookup returns null for both.
        std::vector<Pending> keep;
        for (Pending& p : pending_) {
            if (scope && p.scope != scope) {
                keep.push_back(std::move(p));
                continue;
            }
            bool ambiguous = false;
            Object* target = Lookup(*p.scope, p.path, ambiguous);
            if (ambiguous)
                throw AssetError(p.scope->asset->file, p.pointer, "\"" + p.path + "\" names two objects (duplicate name)");
            if (!target) throw AssetError(p.scope->asset->file, p.pointer, "no object at \"" + p.path + "\"");
            if (!p.assign(target))
                throw AssetError(p.scope->asset->file, p.pointer, "the object at \"" + p.path + "\" is not " + p.wants);
        }
        pending_ = std::move(keep);
    }

    // ReferenceResolver
    void Defer(const std::string& path, std::function<bool(Object*)> assign, const std::string& pointer,
               const std::string& wants) override {
        // current_ is the scope whose component is being read, so the path is later followed from
        // the right root.
        pending_.push_back(Pending{current_, path, std::move(assign), pointer, wants});
    }

private:
    struct Pending {
        Scope* scope;
        std::string path;
        std::function<bool(Object*)> assign;
        std::string pointer;
        std::string wants;
    };

    // Writes only the values d gives, so over a base the others stay as the base set them.
    void Apply(const ObjectDesc& d, Object& o, Scope& scope) {
        const std::string& file = scope.asset->file;
        if (d.name) o.SetName(*d.name);
        if (d.tag) o.SetTag(*d.tag);
        if (d.layer.isString()) {
            int l = w_.layers().NameToLayer(d.layer.asString());
            if (l < 0) throw AssetError(file, d.pointer + "/layer", "unknown layer \"" + d.layer.asString() + "\"");
            o.SetLayer(l);
        } else if (d.layer.isInt()) {
            if (d.layer.asInt() < 0 || d.layer.asInt() > 31) throw AssetError(file, d.pointer + "/layer", "layer out of 0..31");
            o.SetLayer(static_cast<int>(d.layer.asInt()));
        }
        // Sets the flag alone; RefreshActivity works out the activity of the whole tree after the
        // build.
        if (d.active) o.activeSelf_ = *d.active;
        if (d.position) o.transform().SetLocalPosition(*d.position);
        if (d.rotation) o.transform().SetLocalRotation(*d.rotation);
        if (d.scale) o.transform().SetLocalScale(*d.scale);

        for (const ComponentDesc& cd : d.components) {
            // Over a base, the first component of the same type is read again in place, and one is
            // added only if none is found. Without a base each description adds its own, so two of
            // one type give two components.
            Component* c = nullptr;
            if (d.base)  // an override of the base template's component of that type
                for (const auto& existing : o.components_)
                    if (existing->type_ == cd.type) {
                        c = existing.get();
                        break;
                    }
            if (!c) c = o.AddComponent(*cd.type);
            ReadContext ctx(w_.types(), true);
            ctx.refs = this;
            ctx.assets = &assets_;
            ctx.SetBase(cd.pointer);
            // Building a base or a child moves current_ to other scopes, so it is set again before
            // each read.
            current_ = &scope;
            try {
                w_.types().ReadFields(cd.type->fromComponent(c), *cd.type, cd.fields, ctx);
            } catch (const FieldError& e) {
                throw AssetError::FromFieldError(file, e.what(), cd.pointer);
            }
        }
        // Children share this scope, so a path in a child starts at the scope's root and not at
        // the child. Over a base they join the children the base brought along.
        for (const ObjectDesc& child : d.children) Build(child, &o.transform(), scope);
    }

    // Follows a path of names from the scope's root (a scene: from the root named first).
    // A name shared by two siblings on the way makes the path ambiguous.
    static Object* Lookup(const Scope& scope, const std::string& path, bool& ambiguous) {
        ambiguous = false;
        if (scope.roots.empty()) return nullptr;
        std::vector<std::string> names;
        // Empty parts and "." are dropped: "Arm//./Hand" gives Arm and Hand. An empty path gives
        // no names, which means the root itself in a template and no object in a scene.
        for (size_t start = 0; start <= path.size();) {
            size_t end = path.find('/', start);
            std::string n = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!n.empty() && n != ".") names.push_back(n);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        std::vector<Object*> level;
        size_t i = 0;
        Object* cur = nullptr;
        // A template's path leaves its root out ("Arm/Hand" starts at a child), while a scene's
        // path names the root first ("Player/Arm/Hand").
        if (!scope.asset->scene) {
            cur = scope.roots[0];
        } else {
            if (names.empty()) return nullptr;
            level = scope.roots;
            cur = Pick(level, names[i++], ambiguous);
        }
        for (; cur && i < names.size(); ++i) {
            level.clear();
            for (Transform* c : cur->transform().children()) level.push_back(&c->object());
            cur = Pick(level, names[i], ambiguous);
        }
        return ambiguous ? nullptr : cur;
    }

    // Returns the first match and raises ambiguous at a second. It never clears the flag, so one
    // duplicate name along the path is enough for Lookup to return null.
    static Object* Pick(const std::vector<Object*>& level, const std::string& name, bool& ambiguous) {
        Object* found = nullptr;
        for (Object* o : level)
            if (o->name() == name) {
                if (found) ambiguous = true;
                else found = o;
            }
        return found;
    }

    World& w_;
    DatabaseAssetResolver assets_;
    Scope* current_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<Scope>> scopes_;
};

namespace {
// Holds hooks back while a tree is built, even when building throws.
struct BuildGuard {
    // A count and not a flag, so that a build inside another one does not release the hooks when
    // it ends.
    int& depth;
    explicit BuildGuard(int& d) : depth(d) { ++depth; }
    ~BuildGuard() { --depth; }
};
}  // namespace

Object* World::Instantiate(const std::string& resourcePath, Transform* parent, bool keepWorld) {
    return Instantiate(*assets().Load<TemplateAsset>(resourcePath), parent, keepWorld);
}

Object* World::Instantiate(const std::string& resourcePath, const Vec3& position, const Quat& rotation) {
    auto asset = assets().Load<TemplateAsset>(resourcePath);
    return BuildTemplate(*asset, [&](Object& root) { root.transform().SetPositionAndRotation(position, rotation); });
}

// The tree is built at the scene root and moved under parent only when whole; without a parent it
// keeps the pose the template gives it.
Object* World::Instantiate(const TemplateAsset& asset, Transform* parent, bool keepWorld) {
    return BuildTemplate(asset, [&](Object& root) {
        if (parent) root.transform().SetParent(parent, keepWorld);
    });
}

// Shared by the template overloads, which differ only in place, the step that poses or parents the
// finished root.
Object* World::BuildTemplate(const TemplateAsset& asset, const std::function<void(Object&)>& place) {
    if (asset.scene) throw AssetError(asset.file, "/kind", "a scene cannot be instantiated as a template");
    Object* root = nullptr;
    {
        BuildGuard guard(buildDepth_);
        Builder b(*this);
        Builder::Scope scope{&asset, {}};
        try {
            root = b.Build(asset.roots.at(0), nullptr, scope);
            b.Resolve();
        } catch (...) {
            // A failed build takes its half-made tree with it at once, before the error goes on to
            // the caller.
            for (Object* r : scope.roots) DestroyNow(*r);
            throw;
        }
        place(*root);  // before activation, so the hooks see the final pose and parent
    }
    // Runs after the guard's block has closed, because hooks are held back while buildDepth_ is
    // above zero.
    RefreshActivity(*root);
    return root;
}

namespace {
// Copies the objects and creates empty counterparts of their components, parents before children.
// Each pair goes into ctx for remapping references and each component pair into comps, from which
// the caller copies the fields afterwards.
Object* CloneTree(World& w, const Object& src, Transform* parent, CopyContext& ctx,
                  std::vector<std::pair<const Component*, Component*>>& comps) {
    Object* o = w.CreateObject(src.name(), parent);
    ctx.Map(&src, o);
    o->SetTag(src.tag());
    o->SetLayer(src.layer());
    o->SetActive(src.activeSelf());
    o->transform().SetLocalPosition(src.transform().localPosition());
    o->transform().SetLocalRotation(src.transform().localRotation());
    o->transform().SetLocalScale(src.transform().localScale());
    for (const auto& c : src.components()) {
        if (c->destroying()) continue;
        if (!c->type() || !c->type()->createComponent) {
            log::Warn("a copy of " + src.name() + " leaves out a component that is not registered");
            continue;
        }
        Component* copy = o->AddComponent(*c->type());
        copy->SetEnabled(c->enabled());
        ctx.Map(static_cast<const Component*>(c.get()), copy);
        comps.emplace_back(c.get(), copy);
    }
    for (const Transform* child : src.transform().children()) CloneTree(w, child->object(), &o->transform(), ctx, comps);
    return o;
}
}  // namespace

Object* World::Instantiate(const Object& original, Transform* parent, bool keepWorld) {
    Object* root = nullptr;
    {
        BuildGuard guard(buildDepth_);
        CopyContext ctx(types_);
        std::vector<std::pair<const Component*, Component*>> comps;
        // Cloned without a parent first; the local pose copied here is corrected or kept below.
        root = CloneTree(*this, original, nullptr, ctx, comps);
        // Fields after the whole tree exists, so references can be remapped into it.
        for (auto& [from, to] : comps)
            types_.CopyFields(to->type()->fromComponent(to), from->type()->fromComponent(const_cast<Component*>(from)),
                              *to->type(), ctx);
        // The copy starts where the original is, unless it is parented keeping its local pose.
        if (!parent || keepWorld)
            root->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
        // For an original at local x = 1 under a parent at x = 10 (no rotation or scaling), the
        // copy ends at world x = 11 without a parent or with keepWorld, and at local x = 1 under
        // the new parent otherwise.
        if (parent) root->transform().SetParent(parent, keepWorld);
    }
    RefreshActivity(*root);
    return root;
}

// All roots share one Builder and one scope and are resolved together, so an object under one root
// can refer to an object under another, whatever their order.
void World::InstantiateScene(const TemplateAsset& scene) {
    std::vector<Object*> roots;
    {
        BuildGuard guard(buildDepth_);
        Builder b(*this);
        Builder::Scope scope{&scene, {}};
        try {
            for (const ObjectDesc& d : scene.roots) b.Build(d, nullptr, scope);
            b.Resolve();
        } catch (...) {
            for (Object* r : scope.roots) DestroyNow(*r);
            throw;
        }
        roots = scope.roots;
    }
    // A hook run for an earlier root may have marked a later one for destruction; such a root is
    // not activated.
    for (Object* r : roots)
        if (!r->destroying_) RefreshActivity(*r);
}

}  // namespace sw
