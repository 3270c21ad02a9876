#pragma once
// The constant argument a button binding hands to its operation: none, int, float, string,
// bool or an object reference. Authored as the JSON value itself:
//   (absent) or null → none,  3 → int,  0.5 → float,  "Click" → string,  true → bool,
//   { "object": "Panel/Skin" } → the object at that path inside the same tree.

#include <string>
#include <variant>

#include "platform/reflect/field_codec.h"
#include "platform/reflect/op_arg.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;

class UiArgument {
public:
    using Data = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

    UiArgument() = default;
    UiArgument(int v) : data_(v) {}
    UiArgument(float v) : data_(v) {}
    UiArgument(std::string v) : data_(std::move(v)) {}
    UiArgument(const char* v) : data_(std::string(v)) {}
    UiArgument(bool v) : data_(v) {}
    UiArgument(Object* o) : data_(Ref<Object>(o)) {}

    // Tells whether no argument is set.
    bool isNone() const { return std::holds_alternative<std::monostate>(data_); }
    // Returns the argument as an operation receives it (an object that is gone reads as null).
    OpArg ToOpArg() const;
    const Data& data() const { return data_; }
    Data& data() { return data_; }

private:
    Data data_;
};

// Reads, writes and copies UiArgument fields (object references resolve like Ref<Object>).
class UiArgumentCodec final : public FieldCodec {
public:
    void Read(void* field, const Value& v, ReadContext& ctx) const override;
    Value Write(const void* field, const TypeRegistry& types) const override;
    void Copy(void* dst, const void* src, const CopyContext& ctx) const override;
};

template <>
struct Codec<UiArgument> {
    static const FieldCodec& Get();
};

}  // namespace sw
