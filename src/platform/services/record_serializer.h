#pragma once
// JSON text of registered records: one object, one member per field in declaration
// order. Reading overwrites only the members present: missing members keep their
// values, unknown members are ignored, members of the wrong type are ignored with one
// log line while the others still load. A float beyond the float range is clamped (and
// reported like an ignored member); a float that is not finite is written as the
// nearest finite one.

#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"

namespace sw {

enum class ReadStatus { Read, NotJson, NotAnObject };

// What a read did besides reading: the members it ignored or clamped, and those it then
// took from the fallback text.
struct RecordReadReport {
    ReadStatus status = ReadStatus::Read;
    std::string error;                               // why the text is not a record
    std::vector<ReadContext::Skipped> problems;      // in the text, in order
    std::vector<std::string> fromFallback;           // member names taken from the fallback
    bool clean() const { return status == ReadStatus::Read && problems.empty(); }
};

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
        return Read(&record, Info<T>(), text).status;
    }
    // Reads text like Read; each member it has to ignore or clamp is then read from
    // fallback (an older copy of the record, when not null) if that copy holds a good one.
    template <class T>
    RecordReadReport Read(T& record, const std::string& text, const std::string* fallback) const {
        return Read(&record, Info<T>(), text, fallback);
    }

    std::string Write(const void* record, const TypeInfo& type) const;
    RecordReadReport Read(void* record, const TypeInfo& type, const std::string& text,
                          const std::string* fallback = nullptr) const;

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
