#include "platform/reflect/json.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/reflect/json_reader.h"

namespace sw::json {

namespace {
using Json = nlohmann::ordered_json;

// Builds the Value tree straight from the parser's events, with a stack instead of
// recursion, and stops at the depth limit: deeply nested input can neither overflow the
// stack here nor in the readers that walk the tree afterwards.
class ValueBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Add(Value()); }
    bool boolean(bool b) { return Add(Value(b)); }
    bool number_integer(number_integer_t i) { return Add(Value(static_cast<int64_t>(i))); }
    bool number_unsigned(number_unsigned_t u) {
        // Beyond int64 the integer is kept as the nearest double rather than wrapped.
        if (u > static_cast<number_unsigned_t>(INT64_MAX)) return Add(Value(static_cast<double>(u)));
        return Add(Value(static_cast<int64_t>(u)));
    }
    bool number_float(number_float_t d, const string_t&) { return Add(Value(d)); }
    bool string(string_t& s) { return Add(Value(std::move(s))); }
    bool binary(binary_t&) { return Add(Value()); }
    bool start_object(std::size_t) { return Open(Value::MakeObject()); }
    bool key(string_t& k) {
        keys_.push_back(std::move(k));
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        // nlohmann prefixes its messages with "[json.exception.parse_error.101] "; keep the useful part.
        if (auto pos = error_.find("] "); pos != std::string::npos) error_ = error_.substr(pos + 2);
        return false;
    }

    std::optional<Value> Take() { return done_ ? std::optional<Value>(std::move(root_)) : std::nullopt; }
    const std::string& error() const { return error_; }
    const std::string& pointer() const { return pointer_; }

private:
    // The JSON pointer of the value about to be added: every open object has its member's
    // key waiting, every open array the index its next element takes.
    std::string Pointer() const {
        std::string p;
        size_t key = 0;
        for (const Value& v : open_) {
            p += '/';
            const std::string segment = v.isArray() ? std::to_string(v.array().size()) : keys_[key++];
            for (char c : segment) p += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        }
        return p;
    }

    bool Open(Value v) {
        if (open_.size() >= kMaxDepth) {
            error_ = "nested deeper than " + std::to_string(kMaxDepth) + " arrays and objects";
            pointer_ = Pointer();
            return false;
        }
        open_.push_back(std::move(v));
        return true;
    }
    bool Close() {
        Value v = std::move(open_.back());
        open_.pop_back();
        return Add(std::move(v));
    }
    bool Add(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
            done_ = true;
            return true;
        }
        Value& parent = open_.back();
        if (parent.isArray()) {
            parent.Push(std::move(v));
        } else {
            parent.members().emplace_back(std::move(keys_.back()), std::move(v));
            keys_.pop_back();
        }
        return true;
    }

    std::vector<Value> open_;  // the arrays and objects being filled, outermost first
    std::vector<std::string> keys_;
    Value root_;
    bool done_ = false;
    std::string error_;
    std::string pointer_;
};

// Writes with an explicit stack too, so a tree built in code is as safe as a parsed one.
Json ToJson(const Value& root) {
    struct Frame {
        const Value* v;
        Json* out;
    };
    Json result;
    std::vector<Frame> todo{{&root, &result}};
    while (!todo.empty()) {
        auto [v, out] = todo.back();
        todo.pop_back();
        switch (v->kind()) {
            case Value::Kind::Null: *out = nullptr; break;
            case Value::Kind::Bool: *out = v->asBool(); break;
            case Value::Kind::Int: *out = v->asInt(); break;
            case Value::Kind::Float: *out = v->asDouble(); break;
            case Value::Kind::String: *out = v->asString(); break;
            case Value::Kind::Array: {
                *out = Json::array();
                for (size_t i = 0; i < v->array().size(); ++i) out->push_back(nullptr);
                for (size_t i = 0; i < v->array().size(); ++i) todo.push_back({&v->array()[i], &(*out)[i]});
                break;
            }
            case Value::Kind::Object: {
                *out = Json::object();
                for (const auto& [k, e] : v->members()) (*out)[k] = nullptr;
                for (const auto& [k, e] : v->members()) todo.push_back({&e, &(*out)[k]});
                break;
            }
        }
    }
    return result;
}
}  // namespace

ParseResult Parse(std::string_view text) {
    if (std::optional<Value> v = JsonReader::Read(text)) return ParseResult{std::move(v), {}, {}};
    return ParseReference(text);
}

ParseResult ParseReference(std::string_view text) {
    ParseResult r;
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        r.error = e.what();
        return r;
    }
    if (ok) r.value = builder.Take();
    if (!r.value) r.error = builder.error().empty() ? "not JSON" : builder.error();
    if (!r.value) r.pointer = builder.pointer();
    return r;
}

std::string Write(const Value& v, bool pretty) {
    try {
        return ToJson(v).dump(pretty ? 2 : -1);
    } catch (const Json::exception&) {
        // Invalid UTF-8 in a string: replace the bad bytes rather than lose the whole text.
        return ToJson(v).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    }
}

double FloatToShortestDouble(float f) {
    char buf[64];
    // to_chars writes the fewest digits that read back as f, but no terminator, which strtod
    // needs.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

bool FitsFloat(double d) {
    // Halfway between the largest float and 2^128: below it, rounding gives the largest float.
    constexpr double kLimit = 340282356779733661637539395458142568448.0;
    return d < kLimit && d > -kLimit;
}

}  // namespace sw::json
