/*
 * Makes a callback object from a type name and its authored fields. A callback type needs two
 * registry entries, the type itself and its caster; if either is absent or a field does not fit,
 * the returned instance stays empty and error says why.
 */
#include "platform/animation/state_callback.h"

namespace sw {

std::string detail::StateCallbackCasterName(const std::string& name) { return "StateCallback:" + name; }

StateCallbackInstance MakeStateCallback(const TypeRegistry& types, const std::string& type, const Value& fields,
                                        AssetResolver* assets, std::string& error) {
    StateCallbackInstance out;
    const TypeInfo* info = types.Find(type);
    const TypeInfo* casterInfo = types.Find(detail::StateCallbackCasterName(type));
    if (!info || !casterInfo || !info->createRecord || !casterInfo->createRecord) {
        error = "unknown state callback type \"" + type + "\"";
        return out;
    }
    std::shared_ptr<void> record = info->createRecord();
    ReadContext ctx(types, true);
    ctx.assets = assets;
    try {
        types.ReadFields(record.get(), *info, fields, ctx);
    } catch (const FieldError& e) {
        error = e.what();
        return out;
    }
    auto caster = std::static_pointer_cast<detail::StateCallbackCaster>(casterInfo->createRecord());
    // The record is an untyped pointer, so the caster, which knows the concrete type, must convert
    // it: the base may lie at another address.
    out.callback = caster->Cast(record.get());
    out.record = std::move(record);
    out.type = info;
    return out;
}

}  // namespace sw
