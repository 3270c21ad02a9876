#pragma once
// A JSON-shaped value tree: what authored fields, records and operation arguments pass
// through inside the engine. Objects keep their members in order. JSON text is read
// and written in json.h; nothing outside the engine sees the JSON library.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sw {

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Members = std::vector<Member>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<int64_t>(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Members m) : data_(std::move(m)) {}

    // Returns an empty array or object value.
    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Members{}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // Accessors; each expects the matching kind (numbers convert between int and float).
    bool asBool() const { return std::get<bool>(data_); }
    int64_t asInt() const;
    double asDouble() const;
    const std::string& asString() const { return std::get<std::string>(data_); }
    const Array& array() const { return std::get<Array>(data_); }
    Array& array() { return std::get<Array>(data_); }
    const Members& members() const { return std::get<Members>(data_); }
    Members& members() { return std::get<Members>(data_); }

    // Returns the member named key of an object value, or nullptr.
    const Value* Find(const std::string& key) const;
    Value* Find(const std::string& key);
    // Sets (or appends) member key of an object value.
    void Set(const std::string& key, Value v);
    // Appends to an array value.
    void Push(Value v) { array().push_back(std::move(v)); }

    // Names the kind for error messages ("number", "string", ...).
    static const char* KindName(Kind k);

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> data_;
};

}  // namespace sw
