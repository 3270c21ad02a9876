#include "platform/reflect/json_reader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/reflect/json.h"

namespace sw::json {

namespace {

// One pass over the text with an explicit stack of the open arrays and objects. The elements
// of open containers wait in one scratch list (keys in another) and move into a container
// sized once when it closes, so no container grows element by element.
class FastJsonCursor {
public:
    explicit FastJsonCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    std::optional<Value> Run() {
        struct Open {
            bool array;
            size_t firstValue, firstKey;
        };
        std::vector<Open> open;
        std::vector<Value> values;
        std::vector<std::string> keys;
        open.reserve(32);
        values.reserve(256);
        keys.reserve(64);
        std::optional<Value> root;
        bool first = true;  // the innermost open container has no element yet
        for (;;) {
            if (!open.empty()) {
                // Between elements: a close, or a comma (and in objects the next key).
                SkipSpace();
                if (p_ == end_) return std::nullopt;
                const Open& top = open.back();
                if (*p_ == (top.array ? ']' : '}')) {
                    ++p_;
                    Value done = top.array ? Value::MakeArray() : Value::MakeObject();
                    const size_t n = values.size() - top.firstValue;
                    if (top.array) {
                        Value::Array& a = done.array();
                        a.reserve(n);
                        for (size_t i = top.firstValue; i < values.size(); ++i) a.push_back(std::move(values[i]));
                    } else {
                        Value::Members& m = done.members();
                        m.reserve(n);
                        for (size_t i = 0; i < n; ++i)
                            m.emplace_back(std::move(keys[top.firstKey + i]), std::move(values[top.firstValue + i]));
                        keys.resize(top.firstKey);
                    }
                    values.resize(top.firstValue);
                    open.pop_back();
                    if (open.empty()) {
                        root = std::move(done);
                        break;
                    }
                    values.push_back(std::move(done));
                    first = false;
                    continue;
                }
                if (!first) {
                    if (*p_ != ',') return std::nullopt;
                    ++p_;
                    SkipSpace();
                }
                if (!top.array) {
                    if (p_ == end_ || *p_ != '"') return std::nullopt;
                    ++p_;
                    if (!ReadString(keys.emplace_back())) return std::nullopt;
                    SkipSpace();
                    if (p_ == end_ || *p_ != ':') return std::nullopt;
                    ++p_;
                }
            }
            SkipSpace();
            if (p_ != end_ && (*p_ == '[' || *p_ == '{')) {
                if (open.size() >= kMaxDepth) return std::nullopt;
                open.push_back({*p_ == '[', values.size(), keys.size()});
                ++p_;
                first = true;
                continue;
            }
            Value scalar;
            if (!ReadScalar(scalar)) return std::nullopt;
            if (open.empty()) {
                root = std::move(scalar);
                break;
            }
            values.push_back(std::move(scalar));
            first = false;
        }
        SkipSpace();
        if (p_ != end_) return std::nullopt;
        return root;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Reads a string, number, true, false or null.
    bool ReadScalar(Value& out) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '"': {
                ++p_;
                std::string s;
                if (!ReadString(s)) return false;
                out = Value(std::move(s));
                return true;
            }
            case 't': out = Value(true); return Literal("true", 4);
            case 'f': out = Value(false); return Literal("false", 5);
            case 'n': out = Value(); return Literal("null", 4);
            default: return ReadNumber(out);
        }
    }

    // After the opening quote; leaves p_ after the closing one.
    bool ReadString(std::string& out) {
        for (;;) {
            const char* run = p_;
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            out.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++p_ == end_) return false;
                char e = 0;
                switch (*p_) {
                    case '"': e = '"'; break;
                    case '\\': e = '\\'; break;
                    case '/': e = '/'; break;
                    case 'b': e = '\b'; break;
                    case 'f': e = '\f'; break;
                    case 'n': e = '\n'; break;
                    case 'r': e = '\r'; break;
                    case 't': e = '\t'; break;
                    default: return false;  // \u and anything else: the complete reader's
                }
                out.push_back(e);
                ++p_;
                continue;
            }
            const size_t n = Utf8Length();
            if (n == 0) return false;
            out.append(p_, n);
            p_ += n;
        }
    }

    // The length of the well-formed UTF-8 sequence at p_ (RFC 3629), 0 when it is not one.
    size_t Utf8Length() const {
        const auto at = [&](size_t i) -> unsigned {
            return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u;
        };
        const auto in = [](unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
        const unsigned c = at(0);
        if (in(c, 0xC2, 0xDF)) return in(at(1), 0x80, 0xBF) ? 1 + 1 : 0;
        unsigned lo = 0x80, hi = 0xBF;
        size_t n = 0;
        if (c == 0xE0) lo = 0xA0, n = 3;
        else if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) n = 3;
        else if (c == 0xED) hi = 0x9F, n = 3;
        else if (c == 0xF0) lo = 0x90, n = 4;
        else if (in(c, 0xF1, 0xF3)) n = 4;
        else if (c == 0xF4) hi = 0x8F, n = 4;
        else return 0;
        if (!in(at(1), lo, hi)) return 0;
        for (size_t i = 2; i < n; ++i)
            if (!in(at(i), 0x80, 0xBF)) return 0;
        return n;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, an integer without fraction or exponent.
    bool ReadNumber(Value& out) {
        const char* start = p_;
        const auto digit = [&] { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; };
        if (p_ != end_ && *p_ == '-') ++p_;
        if (!digit()) return false;
        if (*p_ == '0') ++p_;
        else
            while (digit()) ++p_;
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (!digit()) return false;
            while (digit()) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digit()) return false;
            while (digit()) ++p_;
        }
        if (integer) {
            int64_t i = 0;
            auto r = std::from_chars(start, p_, i);
            if (r.ec != std::errc() || r.ptr != p_) return false;  // beyond int64
            out = Value(i);
            return true;
        }
        double d = 0;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_) return false;  // beyond double
        out = Value(d);
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<Value> JsonReader::Read(std::string_view text) { return FastJsonCursor(text).Run(); }

bool IdenticalValues(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::Null: return true;
        case Value::Kind::Bool: return a.asBool() == b.asBool();
        case Value::Kind::Int: return a.asInt() == b.asInt();
        case Value::Kind::Float: {
            const double x = a.asDouble(), y = b.asDouble();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case Value::Kind::String: return a.asString() == b.asString();
        case Value::Kind::Array: {
            if (a.array().size() != b.array().size()) return false;
            for (size_t i = 0; i < a.array().size(); ++i)
                if (!IdenticalValues(a.array()[i], b.array()[i])) return false;
            return true;
        }
        case Value::Kind::Object: {
            if (a.members().size() != b.members().size()) return false;
            for (size_t i = 0; i < a.members().size(); ++i)
                if (a.members()[i].first != b.members()[i].first ||
                    !IdenticalValues(a.members()[i].second, b.members()[i].second))
                    return false;
            return true;
        }
    }
    return false;
}

}  // namespace sw::json
