#include "platform/reflect/type_registry.h"

#include "platform/log/log.h"

namespace sw {

bool EnumInfo::FindValue(const std::string& n, int& out) const {
    for (const auto& [name, v] : values)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

const std::string* EnumInfo::FindName(int v) const {
    // If several names share a value, the first one registered is returned.
    for (const auto& [name, value] : values)
        if (value == v) return &name;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& n) const {
    for (const auto& op : ops)
        if (op.name == n) return &op;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    if (byName_.count(name)) throw FieldError("type \"" + name + "\" is registered twice");
    // Both maps and TypeInfo pointers held by callers point into types_, so it must stay a
    // container that does not move its elements when it grows.
    TypeInfo& info = types_.emplace_back();
    info.name = name;
    info.type = type;
    byName_[name] = &info;
    byType_[type] = &info;
    return info;
}

// Registering the same enum again replaces its names, where Add throws on a repeated type name.
void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) { enums_[type] = std::move(info); }

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

void TypeRegistry::ReadFields(void* obj, const TypeInfo& type, const Value& v, ReadContext& ctx) const {
    for (const auto& [name, member] : v.members()) {
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            if (ctx.strict()) {
                ctx.PushPath(name);
                std::string ptr = ctx.Pointer();
                ctx.PopPath();
                throw FieldError(ptr + ": " + type.name + " has no field \"" + name + "\"");
            }
            continue;  // stored records may carry members of older or newer versions
        }
        ctx.PushPath(name);
        try {
            field->codec->Read(field->address(obj), member, ctx);
        } catch (const FieldError& e) {
            std::string ptr = ctx.Pointer();
            ctx.PopPath();
            std::string what = e.what();
            // Nested errors already carry their pointer.
            std::string msg = what.rfind('/', 0) == 0 ? what : ptr + ": " + what;
            if (ctx.strict()) throw FieldError(msg);
            log::Warn("ignored " + type.name + " member " + msg);
            ctx.NoteSkipped(ptr, what);
            continue;
        }
        ctx.PopPath();
    }
}

Value TypeRegistry::WriteFields(const void* obj, const TypeInfo& type) const {
    Value out = Value::MakeObject();
    // The const_cast is needed because address takes a plain void*; Write receives the result as
    // const again.
    for (const FieldInfo& f : type.fields)
        out.members().emplace_back(f.name, f.codec->Write(f.address(const_cast<void*>(obj)), *this));
    return out;
}

void TypeRegistry::CopyFields(void* dst, const void* src, const TypeInfo& type, const CopyContext& ctx) const {
    // References are remapped through ctx, which returns unmapped objects unchanged, so the whole
    // tree should be mapped before its fields are copied.
    for (const FieldInfo& f : type.fields) f.codec->Copy(f.address(dst), f.address(const_cast<void*>(src)), ctx);
}

}  // namespace sw
