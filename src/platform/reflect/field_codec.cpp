/*
 * Converts C++ fields to and from Value, the form in which authored data and stored records are
 * held. A codec sees a field only as an untyped address, so the codec chosen must match the
 * field's real type. Codecs are shared, immutable objects that live in function statics; whatever
 * varies between reads, such as strictness, the path and the notes, travels in the ReadContext.
 * Simple types convert through a pair of functions, while enums and records look up their type in
 * the registry each time they need it. Input that does not fit ends in a FieldError.
 */
#include "platform/reflect/field_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/reflect/json.h"
#include "platform/reflect/type_registry.h"

namespace sw {

namespace {

// Never returns, so callers use it as a guard and go on as if the kind were right.
[[noreturn]] void Expected(const char* what, const Value& v) {
    throw FieldError(std::string("expected ") + what + ", found " + Value::KindName(v.kind()));
}

// The range is tested before the cast because converting a double beyond the float range is
// undefined behaviour.
float ReadFloat(const Value& v) {
    if (!v.isNumber()) Expected("a number", v);
    const double d = v.asDouble();
    if (!json::FitsFloat(d)) throw FieldError("expected a number within the float range, found " + std::to_string(d));
    return static_cast<float>(d);
}

// A float that is not finite is written as the nearest finite one: JSON has no infinity
// (it would be written as null and lost on the next read).
Value WriteFloat(float f) {
    // NaN has to go first: it compares false with both limits, so std::clamp would hand it back
    // unchanged.
    if (std::isnan(f)) f = 0;
    return Value(json::FloatToShortestDouble(std::clamp(f, -std::numeric_limits<float>::max(),
                                                        std::numeric_limits<float>::max())));
}

// Float fields: authored data beyond the float range is an error; a stored record's value
// is clamped to the range (and noted), so it neither becomes infinite nor is lost.
class FloatCodec final : public AssignCodec<float> {
public:
    // Only a number out of range is forgiven in a lenient read: 1e39 is stored as the largest
    // float, about 3.4e38, and noted. In a strict read the same number reaches ReadFloat and
    // throws, as a value that is not a number does in both modes.
    void Read(void* field, const Value& v, ReadContext& ctx) const override {
        if (!ctx.strict() && v.isNumber() && !json::FitsFloat(v.asDouble())) {
            const double d = v.asDouble();
            *static_cast<float*>(field) = d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
            ctx.NoteSkipped(ctx.Pointer(), "beyond the float range (" + std::to_string(d) + "), clamped");
            return;
        }
        *static_cast<float*>(field) = ReadFloat(v);
    }
    Value Write(const void* field, const TypeRegistry&) const override { return WriteFloat(*static_cast<const float*>(field)); }
};

// Reads an array of n numbers.
void ReadFloats(const Value& v, float* out, size_t n, const char* what) {
    // The count must match exactly. Callers pass the address of a first member such as &out.x, so
    // the type's floats must lie next to each other in the order of the array. A bad element
    // throws with out partly filled, which is harmless as callers pass a local.
    if (!v.isArray() || v.array().size() != n) Expected(what, v);
    for (size_t i = 0; i < n; ++i) out[i] = ReadFloat(v.array()[i]);
}

Value WriteFloats(const float* in, size_t n) {
    Value a = Value::MakeArray();
    for (size_t i = 0; i < n; ++i) a.Push(WriteFloat(in[i]));
    return a;
}

// Adapts two plain functions to the codec interface. The reader returns a new value that is
// assigned only on success, so a throw leaves the field as it was. It gets no ReadContext, so a
// type that depends on strictness or leaves notes needs its own class, as float does.
template <class T, class ReadFn, class WriteFn>
class LambdaCodec final : public AssignCodec<T> {
public:
    LambdaCodec(ReadFn r, WriteFn w) : read_(r), write_(w) {}
    void Read(void* field, const Value& v, ReadContext&) const override { *static_cast<T*>(field) = read_(v); }
    Value Write(const void* field, const TypeRegistry&) const override { return write_(*static_cast<const T*>(field)); }

private:
    ReadFn read_;
    WriteFn write_;
};

template <class T, class ReadFn, class WriteFn>
const FieldCodec& MakeCodec(ReadFn r, WriteFn w) {
    // One codec exists per combination of T, ReadFn and WriteFn, and r and w count only on the
    // first call. Each lambda has a type of its own, which keeps the codecs apart; two pairs of
    // function pointers with the same signatures would share the first pair.
    static const LambdaCodec<T, ReadFn, WriteFn> codec(r, w);
    return codec;
}

// Gives -1 for a character that is no hex digit, which cannot be confused with a digit's 0 to 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const Value& v) {
    if (v.isString()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string& s = v.asString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and keeps that value when the string has only six digits.
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // i counts digits after the '#', two per channel. For "#ff8000", i = 0 reads "ff" into
            // ch[0] as 255 / 255 = 1, i = 2 reads "80" into ch[1] as 128 / 255, about 0.502, and i
            // = 4 reads "00" into ch[2] as 0. The loop then ends, as 6 + 1 is not below the length
            // 7.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return Color(ch[0], ch[1], ch[2], ch[3]);
        }
        // Reached by a wrong length, a missing '#' and a bad digit alike.
        throw FieldError("expected a colour \"#rrggbb\" or [r, g, b, a], found \"" + s + "\"");
    }
    // Array components are taken as they stand and may exceed 1, which the hex form cannot
    // express.
    if (!v.isArray() || (v.array().size() != 3 && v.array().size() != 4)) Expected("a colour [r, g, b, a]", v);
    Color c;
    c.r = ReadFloat(v.array()[0]);
    c.g = ReadFloat(v.array()[1]);
    c.b = ReadFloat(v.array()[2]);
    c.a = v.array().size() == 4 ? ReadFloat(v.array()[3]) : 1.0f;
    return c;
}

// Handles enums of 1, 2 and 4 bytes through an int. The type's names are needed only to read a
// string, so numbers can be read and written for an enum that is not registered.
class EnumCodec final : public FieldCodec {
public:
    EnumCodec(std::type_index t, size_t size, bool isSigned) : type_(t), size_(size), signed_(isSigned) {}
    void Read(void* field, const Value& v, ReadContext& ctx) const override {
        const EnumInfo* info = ctx.types().FindEnum(type_);
        int out = 0;
        if (v.isInt()) {
            out = static_cast<int>(v.asInt());
        } else if (v.isString()) {
            if (!info) throw FieldError("enum type is not registered");
            if (!info->FindValue(v.asString(), out))
                throw FieldError("\"" + v.asString() + "\" is not a value of " + info->name);
        } else {
            Expected(info ? ("a value of " + info->name).c_str() : "an enum value", v);
        }
        // Reached only once out holds a value, so a failed read leaves the field unchanged.
        Store(field, out);
    }
    Value Write(const void* field, const TypeRegistry&) const override {
        // Stored records keep enums as numbers, so renaming a value never breaks a save.
        return Value(Load(field));
    }
    void Copy(void* dst, const void* src, const CopyContext&) const override { std::memcpy(dst, src, size_); }

private:
    // The field is exactly size_ bytes: never touch its neighbours.
    void Store(void* field, int v) const {
        // Narrowing keeps the low bits, so the signed casts serve unsigned enums too: 200 is
        // stored as the byte 0xC8, and Load gives 200 back.
        switch (size_) {
            case 1: { auto b = static_cast<int8_t>(v); std::memcpy(field, &b, 1); break; }
            case 2: { auto h = static_cast<int16_t>(v); std::memcpy(field, &h, 2); break; }
            default: std::memcpy(field, &v, 4); break;
        }
    }
    int Load(const void* field) const {
        switch (size_) {
            case 1: {
                uint8_t b;
                std::memcpy(&b, field, 1);
                // The sign is restored here: the byte 0xFF loads as -1 for a signed underlying
                // type and as 255 for an unsigned one.
                return signed_ ? static_cast<int8_t>(b) : b;
            }
            case 2: {
                uint16_t h;
                std::memcpy(&h, field, 2);
                return signed_ ? static_cast<int16_t>(h) : h;
            }
            default: {
                int v;
                std::memcpy(&v, field, 4);
                return v;
            }
        }
    }
    std::type_index type_;
    size_t size_;
    bool signed_;
};

// Hands a nested record to the registry, which works through its fields with the same context.
// Without a registered type a read throws, a write gives a default Value and a copy leaves dst
// alone.
class RecordCodec final : public FieldCodec {
public:
    explicit RecordCodec(std::type_index t) : type_(t) {}
    void Read(void* field, const Value& v, ReadContext& ctx) const override {
        const TypeInfo* info = ctx.types().Find(type_);
        if (!info) throw FieldError(std::string("record type ") + type_.name() + " is not registered");
        if (!v.isObject()) Expected(("an object (" + info->name + ")").c_str(), v);
        ctx.types().ReadFields(field, *info, v, ctx);
    }
    Value Write(const void* field, const TypeRegistry& types) const override {
        const TypeInfo* info = types.Find(type_);
        return info ? types.WriteFields(field, *info) : Value();
    }
    // Copies field by field instead of by assignment, so that ctx reaches the codecs that remap
    // references.
    void Copy(void* dst, const void* src, const CopyContext& ctx) const override {
        if (const TypeInfo* info = ctx.types().Find(type_)) ctx.types().CopyFields(dst, src, *info, ctx);
    }

private:
    std::type_index type_;
};

}  // namespace

// Escapes each segment as JSON Pointer requires, so a '/' inside a member name is not taken for a
// separator: base "/a" with segments "b/c" and "0" gives "/a/b~1c/0". The base is copied as it is
// and must already be escaped.
std::string ReadContext::Pointer() const {
    std::string p = base_;
    for (const auto& s : path_) {
        p += '/';
        for (char c : s) {
            if (c == '~') p += "~0";
            else if (c == '/') p += "~1";
            else p += c;
        }
    }
    return p;
}

const FieldCodec& Codec<bool>::Get() {
    return MakeCodec<bool>(
        [](const Value& v) {
            if (!v.isBool()) Expected("true or false", v);
            return v.asBool();
        },
        [](bool b) { return Value(b); });
}

const FieldCodec& Codec<int>::Get() {
    return MakeCodec<int>(
        [](const Value& v) {
            if (!v.isNumber()) Expected("an integer", v);
            double d = v.asDouble();
            // Every 32-bit int is exact in a double, so the test loses nothing: 3.0 passes as 3,
            // while 3.5 and 3000000000 throw. NaN fails the first comparison and infinity the
            // range, so the cast below is always defined. Unlike floats, integers out of range
            // throw in lenient reads too.
            if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                throw FieldError("expected a 32-bit integer, found " + std::to_string(d));
            return static_cast<int>(d);
        },
        [](int i) { return Value(i); });
}

const FieldCodec& Codec<float>::Get() {
    // Built directly, not through MakeCodec, because its Read needs the context.
    static const FloatCodec codec;
    return codec;
}

const FieldCodec& Codec<double>::Get() {
    return MakeCodec<double>(
        [](const Value& v) {
            if (!v.isNumber()) Expected("a number", v);
            return v.asDouble();
        },
        [](double d) { return Value(d); });
}

const FieldCodec& Codec<std::string>::Get() {
    return MakeCodec<std::string>(
        [](const Value& v) {
            if (!v.isString()) Expected("a string", v);
            return v.asString();
        },
        [](const std::string& s) { return Value(s); });
}

const FieldCodec& Codec<Vec2>::Get() {
    return MakeCodec<Vec2>(
        [](const Value& v) {
            Vec2 out;
            ReadFloats(v, &out.x, 2, "[x, y]");
            return out;
        },
        [](const Vec2& x) { return WriteFloats(&x.x, 2); });
}

const FieldCodec& Codec<Vec3>::Get() {
    return MakeCodec<Vec3>(
        [](const Value& v) {
            Vec3 out;
            ReadFloats(v, &out.x, 3, "[x, y, z]");
            return out;
        },
        [](const Vec3& x) { return WriteFloats(&x.x, 3); });
}

const FieldCodec& Codec<Vec4>::Get() {
    return MakeCodec<Vec4>(
        [](const Value& v) {
            Vec4 out;
            ReadFloats(v, &out.x, 4, "[x, y, z, w]");
            return out;
        },
        [](const Vec4& x) { return WriteFloats(&x.x, 4); });
}

const FieldCodec& Codec<Quat>::Get() {
    // Rotations are authored as Euler angles in degrees.
    return MakeCodec<Quat>(
        [](const Value& v) {
            Vec3 e;
            ReadFloats(v, &e.x, 3, "Euler angles [x, y, z]");
            return math::FromEuler(e);
        },
        [](const Quat& q) {
            // Several sets of Euler angles can describe one rotation, so the angles written may
            // differ from those authored.
            Vec3 e = math::ToEuler(q);
            return WriteFloats(&e.x, 3);
        });
}

// Reads both forms but writes the array of four, which keeps fractions that two hex digits would
// round.
const FieldCodec& Codec<Color>::Get() {
    return MakeCodec<Color>([](const Value& v) { return ReadColor(v); },
                            [](const Color& c) { return WriteFloats(&c.r, 4); });
}

void VectorCodec<bool>::Read(void* field, const Value& v, ReadContext& ctx) const {
    if (!v.isArray()) Expected("an array", v);
    std::vector<bool> out;
    for (size_t i = 0; i < v.array().size(); ++i) {
        // The index is on the path while its element is read, so Pointer() can name it. A throw
        // skips PopPath: for [true, 3] the segment "1" stays on the path.
        ctx.PushPath(std::to_string(i));
        // The elements are packed bits without addresses, so each is read into a real bool first.
        bool b = false;
        Codec<bool>::Get().Read(&b, v.array()[i], ctx);
        ctx.PopPath();
        out.push_back(b);
    }
    *static_cast<std::vector<bool>*>(field) = std::move(out);
}

Value VectorCodec<bool>::Write(const void* field, const TypeRegistry&) const {
    Value a = Value::MakeArray();
    for (bool b : *static_cast<const std::vector<bool>*>(field)) a.Push(Value(b));
    return a;
}

const FieldCodec& EnumCodecFor(std::type_index type, size_t size, bool isSigned) {
    // One codec per enum type; they are created on first use and never change.
    static std::unordered_map<std::type_index, std::unique_ptr<EnumCodec>> codecs;
    // The map holds pointers, so a returned reference stays valid as other types are added. Size
    // and signedness are taken from the first call for a type; later calls get that same codec.
    auto& c = codecs[type];
    if (!c) c = std::make_unique<EnumCodec>(type, size, isSigned);
    return *c;
}

// Needs only the type's identity, so a codec can be handed out before the record is registered;
// registration matters once the codec is used.
const FieldCodec& RecordCodecFor(std::type_index type) {
    static std::unordered_map<std::type_index, std::unique_ptr<RecordCodec>> codecs;
    auto& c = codecs[type];
    if (!c) c = std::make_unique<RecordCodec>(type);
    return *c;
}

}  // namespace sw
