/*
 * Converts between JSON text and Value by way of nlohmann's ordered_json, which keeps object
 * members in order. Parse builds the library's tree and FromJson copies it recursively into
 * Values; Write goes the other way through ToJson. A parse failure comes back as a message in
 * ParseResult, not as an exception.
 */
#include "platform/reflect/json.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace sw::json {

namespace {
using Json = nlohmann::ordered_json;

Value FromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(j.get<int64_t>());
        // The parser types non-negative integers as unsigned, so 5 arrives here and -5 in the case
        // above.
        case Json::value_t::number_unsigned: return Value(static_cast<int64_t>(j.get<uint64_t>()));
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(FromJson(e));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Value::Members m;
            m.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) m.emplace_back(it.key(), FromJson(it.value()));
            return Value(std::move(m));
        }
        default: return Value();
    }
}

Json ToJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return v.asBool();
        case Value::Kind::Int: return v.asInt();
        case Value::Kind::Float: return v.asDouble();
        case Value::Kind::String: return v.asString();
        case Value::Kind::Array: {
            Json a = Json::array();
            for (const auto& e : v.array()) a.push_back(ToJson(e));
            return a;
        }
        case Value::Kind::Object: {
            Json o = Json::object();
            // Assigning by key keeps one entry per name: if a name occurs twice in v, the later
            // value replaces the earlier.
            for (const auto& [k, e] : v.members()) o[k] = ToJson(e);
            return o;
        }
    }
    return nullptr;
}
}  // namespace

ParseResult Parse(std::string_view text) {
    ParseResult r;
    try {
        // Bad text throws before the assignment, so value stays empty and only error is filled.
        r.value = FromJson(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        r.error = e.what();
        // nlohmann prefixes its messages with "[json.exception.parse_error.101] "; keep the useful part.
        if (auto pos = r.error.find("] "); pos != std::string::npos) r.error = r.error.substr(pos + 2);
    }
    return r;
}

// An indent of -1 puts everything on one line. NaN and infinity come out as null, and a string
// that is not valid UTF-8 makes dump throw to the caller.
std::string Write(const Value& v, bool pretty) { return ToJson(v).dump(pretty ? 2 : -1); }

double FloatToShortestDouble(float f) {
    char buf[64];
    // to_chars writes the fewest digits that read back as f, but no terminator, which strtod
    // needs.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace sw::json
