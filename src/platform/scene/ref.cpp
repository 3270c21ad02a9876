/*
 * Implements the life-token, owner and component lookups that Ref needs, where the object and
 * component types are fully defined.
 */
#include "platform/scene/ref.h"

#include "platform/scene/object.h"

namespace sw::detail {

const std::shared_ptr<bool>& LifeOf(const Object* o) { return o->lifeToken(); }
const std::shared_ptr<bool>& LifeOf(const Transform* t) { return t->object().lifeToken(); }
const std::shared_ptr<bool>& LifeOf(const Component* c) { return c->lifeToken(); }
Transform* TransformOf(Object* o) { return &o->transform(); }
Object* ObjectOf(Transform* t) { return &t->object(); }

// The type index is not used: cast alone decides, and the first match in list order wins.
Component* FindComponentOn(Object* o, std::type_index, const std::function<Component*(Component*)>& cast) {
    for (const auto& c : o->components())
        if (Component* hit = cast(c.get())) return hit;
    return nullptr;
}

}  // namespace sw::detail
