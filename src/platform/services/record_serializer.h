#pragma once
// JSON text of registered records: one object, one member per field in declaration
// order. Reading overwrites only the members present: missing members keep their
// values, unknown members are ignored, members of the wrong type are ignored with one
// log line while the others still load.

#include <string>

#include "platform/reflect/type_registry.h"

namespace sw {

enum class ReadStatus { Read, NotJson, NotAnObject };

class RecordSerializer {
public:
    explicit RecordSerializer(const TypeRegistry& types) : types_(types) {}

    // Writes the record as compact JSON text.
    template <class T>
    std::string Write(const T& record) const {
        return Write(&record, Info<T>());
    }
    // Overwrites the members of record present in text.
    template <class T>
    ReadStatus Read(T& record, const std::string& text) const {
        return Read(&record, Info<T>(), text);
    }

    std::string Write(const void* record, const TypeInfo& type) const;
    ReadStatus Read(void* record, const TypeInfo& type, const std::string& text) const;

private:
    template <class T>
    const TypeInfo& Info() const {
        const TypeInfo* info = types_.Find<T>();
        if (!info) throw FieldError("record type is not registered");
        return *info;
    }
    const TypeRegistry& types_;
};

}  // namespace sw
