/*
 * Forwards a component's requests to its object, its world and the world's scheduler. Operations
 * are looked up by name in the registered type: Call runs one now, while Invoke and
 * InvokeRepeating hand the scheduler a closure. Pending invocations and routines are filed under
 * the component's own pointer, which is also the key that cancels them. All but SetEnabled,
 * isActiveAndEnabled and Call need the component to be attached to an object.
 */
#include "platform/scene/component.h"

#include "platform/log/log.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment there is no world to tell, so only the flag changes.
    if (object_) world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

namespace {
const OpInfo* FindOpOrWarn(const Component& c, const std::string& name) {
    const OpInfo* op = c.type() ? c.type()->FindOp(name) : nullptr;
    if (!op)
        log::Warn("no operation \"" + name + "\" on " + (c.type() ? c.type()->name : std::string("component")) +
                  " of " + c.object().name());
    return op;
}
}  // namespace

void Component::Invoke(const std::string& name, float delay) {
    const OpInfo* op = FindOpOrWarn(*this, name);
    if (!op) return;
    // The name is resolved once, above, and the closure keeps the OpInfo pointer. The empty
    // argument is converted to the kind the operation declares.
    world().scheduler().Invoke(this, name, delay, [this, op] { op->call(type_->fromComponent(this), ConvertArg({}, op->arg)); });
}

void Component::InvokeRepeating(const std::string& name, float first, float rate) {
    const OpInfo* op = FindOpOrWarn(*this, name);
    if (!op) return;
    world().scheduler().InvokeRepeating(this, name, first, rate,
                                        [this, op] { op->call(type_->fromComponent(this), ConvertArg({}, op->arg)); });
}

void Component::CancelInvoke(const std::string& name) { world().scheduler().CancelInvoke(this, name); }
void Component::CancelInvoke() { world().scheduler().CancelInvoke(this); }
bool Component::IsInvoking(const std::string& name) const { return world().scheduler().IsInvoking(this, name); }

void Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object can still start
    // routines.
    if (!object_->activeInHierarchy() || destroying_) {
        log::Warn("a routine cannot start on " + object_->name() + ": the object is inactive");
        return;  // the routine's frame is destroyed with it
    }
    world().scheduler().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { world().scheduler().StopRoutines(this); }

bool Component::Call(const std::string& name, const OpArg& arg) {
    const OpInfo* op = type_ ? type_->FindOp(name) : nullptr;
    // Unlike Invoke, a missing operation is reported by the result alone, with no warning.
    if (!op) return false;
    op->call(type_->fromComponent(this), ConvertArg(arg, op->arg));
    return true;
}

}  // namespace sw
