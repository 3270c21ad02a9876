/*
 * Converts registered records to JSON text and back, with the type registry handling the fields
 * and the json functions the text.
 */
#include "platform/services/record_serializer.h"

#include "platform/reflect/json.h"

namespace sw {

std::string RecordSerializer::Write(const void* record, const TypeInfo& type) const {
    return json::Write(types_.WriteFields(record, type));
}

ReadStatus RecordSerializer::Read(void* record, const TypeInfo& type, const std::string& text) const {
    json::ParseResult r = json::Parse(text);
    // Both checks come before ReadFields, so rejected text leaves the record untouched.
    if (!r.value) return ReadStatus::NotJson;
    if (!r.value->isObject()) return ReadStatus::NotAnObject;
    ReadContext ctx(types_, false);
    types_.ReadFields(record, type, *r.value, ctx);
    return ReadStatus::Read;
}

}  // namespace sw
