#pragma once
// The registry of component, record and enum types by name and by C++ type.
// Each world owns one; engine services and the game register their types into it.

#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/reflect/type_builder.h"

namespace sw {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    // Returns the value of a name, or false.
    bool FindValue(const std::string& n, int& out) const;
    // Returns the name of a value, or nullptr.
    const std::string* FindName(int v) const;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registers a plain record type (configuration, placements, stored records).
    template <class T>
    TypeInfo& RegisterRecord(const std::string& name) {
        TypeInfo& info = Add(name, typeid(T));
        info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        TypeBuilder<T> b(info, *this);
        T::Describe(b);
        return info;
    }

    // Registers a type whose Describe is called by the caller (components use this
    // through RegisterComponent, which adds the factory).
    TypeInfo& Add(const std::string& name, std::type_index type);

    // Registers an enum's names and values.
    template <class E>
    void RegisterEnum(const std::string& name, std::vector<std::pair<std::string, E>> values) {
        EnumInfo info{name, {}};
        for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<int>(v));
        AddEnum(typeid(E), std::move(info));
    }

    // Looks a type up; nullptr when unknown.
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const { return Find(typeid(T)); }
    const EnumInfo* FindEnum(std::type_index type) const;

    // Reads the members of v into the record at obj. Strict contexts throw FieldError on
    // unknown members and wrong types; lenient ones log one line each and go on.
    void ReadFields(void* obj, const TypeInfo& type, const Value& v, ReadContext& ctx) const;
    // Writes every field of the record at obj, in declaration order.
    Value WriteFields(const void* obj, const TypeInfo& type) const;
    // Copies every field from src to dst (both of type).
    void CopyFields(void* dst, const void* src, const TypeInfo& type, const CopyContext& ctx) const;

    // Every registered type, in registration order.
    const std::deque<TypeInfo>& types() const { return types_; }

private:
    void AddEnum(std::type_index type, EnumInfo info);

    std::deque<TypeInfo> types_;  // stable addresses
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = registry_.Find(typeid(B));
    if (!base) throw FieldError("base type must be registered before " + info_.name);
    for (const FieldInfo& f : base->fields) {
        auto addr = f.address;
        info_.fields.push_back(FieldInfo{f.name, f.codec, [addr](void* o) {
                                             return addr(static_cast<B*>(static_cast<T*>(o)));
                                         }});
    }
    for (const OpInfo& op : base->ops) {
        auto call = op.call;
        info_.ops.push_back(OpInfo{op.name, op.arg, [call](void* o, const OpArg& a) {
                                       call(static_cast<B*>(static_cast<T*>(o)), a);
                                   }});
    }
    return *this;
}

}  // namespace sw
