/*
 * Delivers a named operation to the matching components of a target object. Invoke picks the
 * argument, gathers the receivers before calling any, and falls back to the object's active flag
 * or a warning when none accepts.
 */
#include "platform/ui/ui_binding.h"

#include "platform/log/log.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/object.h"

namespace sw {

int UiBinding::Invoke(const OpArg& dynamic) const {
    Object* o = target.get();
    if (!o) {
        log::Warn("interface binding \"" + operation + "\" has no target");
        return 0;
    }
    // An authored constant wins: with argument 2, a slider at 0.5 still sends 2.
    const OpArg arg = argument.isNone() ? dynamic : argument.ToOpArg();
    int received = 0;
    // A copy: an operation may add or remove components on its own object.
    std::vector<Component*> receivers;
    for (const auto& c : o->components())
        if (!c->destroying() && c->type() && (component.empty() || c->type()->name == component) &&
            c->type()->FindOp(operation))
            receivers.push_back(c.get());
    const auto life = o->lifeToken();
    for (Component* c : receivers) {
        // Checked before each call, because an earlier receiver may have ended the object's life,
        // and the remaining raw pointers must then not be used.
        if (!*life) break;
        if (c->Call(operation, arg)) ++received;
    }
    // Naming a component type rules this fallback out.
    if (received == 0 && component.empty() && operation == "SetActive") {
        o->SetActive(std::get<bool>(ConvertArg(arg, ArgKind::Bool)));
        return 1;
    }
    if (received == 0)
        log::Warn("interface binding: no component on \"" + o->name() + "\" has operation \"" + operation + "\"" +
                  (component.empty() ? std::string() : " (type " + component + ")"));
    return received;
}

void UiBinding::Describe(TypeBuilder<UiBinding>& t) {
    t.Field("target", &UiBinding::target);
    t.Field("component", &UiBinding::component);
    t.Field("operation", &UiBinding::operation);
    t.Field("argument", &UiBinding::argument);
}

}  // namespace sw
