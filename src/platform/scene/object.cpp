/*
 * Carries out the object changes the world has to know about. Tag and active setters ignore a
 * repeated value, store the new one, then notify the world; both ways of adding a component end in
 * World::AttachComponent.
 */
#include "platform/scene/object.h"

#include "platform/reflect/type_info.h"
#include "platform/scene/world.h"

namespace sw {

Object::Object(World& world, std::string name)
    : world_(&world), types_(&world.componentIndex()), transform_(*this), name_(std::move(name)) {}

Object::~Object() { *alive_ = false; }

void Object::SetTag(std::string tag) {
    if (tag_ == tag) return;
    // The old tag is kept because the world removes the object from that tag's list.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->OnTagChanged(*this, old);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActiveChanged(*this);
}

Component* Object::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> c(type.createComponent());
    Component* raw = c.get();
    world_->AttachComponent(*this, std::move(c), &type, type.componentHooks);
    return raw;
}

void Object::Attach(std::unique_ptr<Component> c, std::type_index type, std::uint8_t hooks) {
    world_->AttachComponent(*this, std::move(c), world_->types().Find(type), hooks);
}

}  // namespace sw
