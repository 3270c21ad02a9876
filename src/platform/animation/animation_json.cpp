/*
 * Reads and writes the small pieces that animation JSON is made of: numbers, flags, strings,
 * vectors, interpolation names and hook arguments. Readers take the JSON pointer of the value they
 * look into, extend it with the member or index at fault and throw a ReadError through Fail, so a
 * caller needs a single catch around a whole document. The writers produce forms that the matching
 * readers accept.
 */
#include "platform/animation/animation_json.h"

#include "platform/reflect/json.h"

namespace sw::animjson {

// Does not return. The readers rely on that: they use a pointer right after the null test that
// calls this.
void Fail(const std::string& pointer, const std::string& reason) { throw ReadError{pointer, reason}; }

void RequireObject(const Value& v, const std::string& at) {
    if (!v.isObject()) Fail(at, "expected an object");
}

// Catches misspelt members, which the readers with a fallback would otherwise silently treat as
// absent. A member named "comment" is accepted in any object. A value that is not an object
// passes, so call RequireObject where one is needed.
void CheckMembers(const Value& obj, const std::string& at, std::initializer_list<const char*> allowed) {
    if (!obj.isObject()) return;
    for (const auto& [key, v] : obj.members()) {
        (void)v;
        if (key == "comment") continue;
        bool ok = false;
        for (const char* a : allowed) ok = ok || key == a;
        if (!ok) Fail(at + "/" + key, "unknown member \"" + key + "\"");
    }
}

// The result refers into obj, so it must not outlive it.
const Value& RequireArray(const Value& obj, const char* key, const std::string& at) {
    const Value* m = obj.Find(key);
    if (!m) Fail(at + "/" + key, "missing");
    if (!m->isArray()) Fail(at + "/" + key, "expected an array");
    return *m;
}

// The fallback stands in for an absent member only; a member of the wrong type is an error. The
// int, bool and string readers below follow the same rule.
float ReadFloat(const Value& obj, const char* key, const std::string& at, float fallback) {
    const Value* m = obj.Find(key);
    if (!m) return fallback;
    if (!m->isNumber()) Fail(at + "/" + key, "expected a number");
    return static_cast<float>(m->asDouble());
}

int ReadInt(const Value& obj, const char* key, const std::string& at, int fallback) {
    const Value* m = obj.Find(key);
    if (!m) return fallback;
    if (!m->isInt()) Fail(at + "/" + key, "expected an integer");
    return static_cast<int>(m->asInt());
}

bool ReadBool(const Value& obj, const char* key, const std::string& at, bool fallback) {
    const Value* m = obj.Find(key);
    if (!m) return fallback;
    if (!m->isBool()) Fail(at + "/" + key, "expected true or false");
    return m->asBool();
}

std::string ReadString(const Value& obj, const char* key, const std::string& at, const std::string& fallback) {
    const Value* m = obj.Find(key);
    if (!m) return fallback;
    if (!m->isString()) Fail(at + "/" + key, "expected a string");
    return m->asString();
}

std::string RequireString(const Value& obj, const char* key, const std::string& at) {
    const Value* m = obj.Find(key);
    if (!m) Fail(at + "/" + key, "missing");
    if (!m->isString()) Fail(at + "/" + key, "expected a string");
    return m->asString();
}

// n must be 1 to 4, the size of Vec4. Components past n stay zero: [3, 4] with n = 2 gives (3, 4,
// 0, 0). For n = 1 both 5 and [5] are accepted.
Vec4 ReadVector(const Value& v, int n, const std::string& at) {
    Vec4 out{0};
    if (n == 1 && v.isNumber()) {
        out.x = static_cast<float>(v.asDouble());
        return out;
    }
    // A bare number with n above 1 also ends up here and is refused, not spread over the
    // components.
    if (!v.isArray() || static_cast<int>(v.array().size()) != n)
        Fail(at, "expected an array of " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) {
        const Value& e = v.array()[static_cast<size_t>(i)];
        if (!e.isNumber()) Fail(at + "/" + std::to_string(i), "expected a number");
        out[i] = static_cast<float>(e.asDouble());
    }
    return out;
}

// A plain cast would turn 0.1f into 0.10000000149011612 in the file, hence the conversion through
// FloatToShortestDouble.
Value Number(float f) { return Value(json::FloatToShortestDouble(f)); }

// A single component is written as a bare number, a form ReadVector takes when given the same n.
Value WriteVector(const Vec4& v, int n) {
    if (n == 1) return Number(v.x);
    Value a = Value::MakeArray();
    for (int i = 0; i < n; ++i) a.Push(Number(v[i]));
    return a;
}

Interpolation ReadInterpolation(const Value& v, const std::string& at) {
    if (!v.isString()) Fail(at, "expected \"linear\", \"step\" or \"smooth\"");
    const std::string& s = v.asString();
    if (s == "linear") return Interpolation::Linear;
    if (s == "step") return Interpolation::Step;
    if (s == "smooth") return Interpolation::Smooth;
    // Names are matched exactly, so "Linear" fails too. No return follows because Fail throws.
    Fail(at, "unknown interpolation \"" + s + "\" (linear, step, smooth)");
}

// The names must stay the same as those ReadInterpolation accepts, or written files will not load.
const char* InterpolationName(Interpolation i) {
    switch (i) {
        case Interpolation::Linear: return "linear";
        case Interpolation::Step: return "step";
        case Interpolation::Smooth: return "smooth";
    }
    return "linear";
}

// With none of the three members the argument stays default-constructed. Other members of obj are
// ignored, as the argument sits beside them in the same object.
HookArgument ReadArgument(const Value& obj, const std::string& at) {
    int found = 0;
    HookArgument arg;
    if (const Value* m = obj.Find("int")) {
        if (!m->isInt()) Fail(at + "/int", "expected an integer");
        arg = static_cast<int>(m->asInt());
        ++found;
    }
    if (const Value* m = obj.Find("float")) {
        if (!m->isNumber()) Fail(at + "/float", "expected a number");
        arg = static_cast<float>(m->asDouble());
        ++found;
    }
    if (const Value* m = obj.Find("string")) {
        if (!m->isString()) Fail(at + "/string", "expected a string");
        arg = m->asString();
        ++found;
    }
    // Counting the members found makes {"int": 1, "float": 2} an error instead of letting the
    // later one win.
    if (found > 1) Fail(at, "give at most one of \"int\", \"float\", \"string\"");
    return arg;
}

// The member name records the type, so an int 2 and a float 2 are read back as what they were. An
// argument holding none of the three adds no member, which reads back as the default.
void WriteArgument(Value& obj, const HookArgument& arg) {
    if (auto* i = std::get_if<int>(&arg)) obj.Set("int", Value(*i));
    else if (auto* f = std::get_if<float>(&arg)) obj.Set("float", Number(*f));
    else if (auto* s = std::get_if<std::string>(&arg)) obj.Set("string", Value(*s));
}

}  // namespace sw::animjson
