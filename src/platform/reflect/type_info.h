#pragma once
// What the registry knows of one type: its authored fields in declaration order and
// its operations by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/reflect/field_codec.h"
#include "platform/reflect/op_arg.h"

namespace sw {

class Component;

struct FieldInfo {
    std::string name;
    const FieldCodec* codec = nullptr;
    std::function<void*(void*)> address;  // object → field
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void*, const OpArg&)> call;  // object, converted argument
};

// A rule a record breaks once its fields are read: where (a JSON pointer inside the record,
// "" for the whole record) and what is wrong.
struct RecordProblem {
    std::string pointer;
    std::string reason;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    // Set for component types: makes a new one; turns a Component* into the object
    // pointer the field and operation accessors expect.
    std::function<Component*()> createComponent;
    std::function<void*(Component*)> fromComponent;
    // The per-frame hooks the component type overrides (platform/scene ComponentHook bits).
    std::uint8_t componentHooks = 0xff;
    // Set for record types: makes a new default record.
    std::function<std::shared_ptr<void>()> createRecord;
    // Set for records with rules beyond their fields' types: returns the first rule broken.
    std::function<std::optional<RecordProblem>(const void*)> checkRecord;

    // Returns the field or operation of that name, or nullptr.
    const FieldInfo* FindField(const std::string& n) const;
    const OpInfo* FindOp(const std::string& n) const;
    bool isComponent() const { return static_cast<bool>(createComponent); }
};

}  // namespace sw
