#include "platform/services/record_serializer.h"

#include <algorithm>

#include "platform/reflect/json.h"

namespace sw {

namespace {

// The record member a pointer lies in: "/characterUnlocks/2/unlocked" → "characterUnlocks".
std::string TopMember(const std::string& pointer) {
    const size_t end = pointer.find('/', 1);
    std::string name = pointer.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '~' && i + 1 < name.size()) {
            out += name[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace

std::string RecordSerializer::Write(const void* record, const TypeInfo& type) const {
    return json::Write(types_.WriteFields(record, type));
}

RecordReadReport RecordSerializer::Read(void* record, const TypeInfo& type, const std::string& text,
                                        const std::string* fallback) const {
    RecordReadReport report;
    json::ParseResult r = json::Parse(text);
    if (!r.value) {
        report.status = ReadStatus::NotJson;
        report.error = r.error;
        return report;
    }
    if (!r.value->isObject()) {
        report.status = ReadStatus::NotAnObject;
        report.error = std::string("expected an object, found ") + Value::KindName(r.value->kind());
        return report;
    }
    ReadContext ctx(types_, false);
    types_.ReadFields(record, type, *r.value, ctx);
    report.problems = ctx.skipped();
    if (report.problems.empty() || !fallback || !type.createRecord) return report;

    json::ParseResult older = json::Parse(*fallback);
    if (!older.value || !older.value->isObject()) return report;
    std::vector<std::string> names;
    for (const auto& p : report.problems)
        if (std::string n = TopMember(p.pointer); std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    for (const std::string& name : names) {
        const FieldInfo* field = type.FindField(name);
        const Value* member = older.value->Find(name);
        if (!field || !member) continue;
        // Read the member alone into a scratch record; only a clean read replaces the field.
        std::shared_ptr<void> scratch = type.createRecord();
        Value one = Value::MakeObject();
        one.Set(name, *member);
        ReadContext c(types_, false);
        types_.ReadFields(scratch.get(), type, one, c);
        if (!c.skipped().empty()) continue;
        field->codec->Copy(field->address(record), field->address(scratch.get()), CopyContext(types_));
        report.fromFallback.push_back(name);
    }
    return report;
}

}  // namespace sw
