/*
 * Number conversion, key lookup, assignment and equality for the value tree. Set goes through
 * Find, a linear scan of the ordered member list, so overwriting a key keeps its position and a
 * new key goes to the end.
 */
#include "platform/reflect/value.h"

namespace sw {

int64_t Value::asInt() const {
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (kind() == Kind::Float) return static_cast<int64_t>(std::get<double>(data_));
    return std::get<int64_t>(data_);
}

double Value::asDouble() const {
    if (kind() == Kind::Int) return static_cast<double>(std::get<int64_t>(data_));
    return std::get<double>(data_);
}

const Value* Value::Find(const std::string& key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : members())
        if (k == key) return &v;
    return nullptr;
}

Value* Value::Find(const std::string& key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->Find(key));
}

void Value::Set(const std::string& key, Value v) {
    if (Value* existing = Find(key)) {
        *existing = std::move(v);
        return;
    }
    // On a value that is not an object, Find gives nullptr and members() then throws
    // std::bad_variant_access.
    members().emplace_back(key, std::move(v));
}

const char* Value::KindName(Kind k) {
    switch (k) {
        case Kind::Null: return "null";
        case Kind::Bool: return "boolean";
        case Kind::Int: return "integer";
        case Kind::Float: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "?";
}

bool operator==(const Value& a, const Value& b) {
    // Compared as doubles, so integer 1 equals 1.0, and integers beyond 2^53 that differ by one
    // may compare equal.
    if (a.isNumber() && b.isNumber()) return a.asDouble() == b.asDouble();
    return a.data_ == b.data_;
}

}  // namespace sw
