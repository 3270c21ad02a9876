/*
 * Turns an argument into the variant alternative that kind names, so that the std::get in an
 * operation's call wrapper (TypeBuilder::Op) finds the type it asks for; an argument with no
 * conversion becomes a zero, empty or null value.
 */
#include "platform/reflect/op_arg.h"

#include <cmath>

namespace sw {

OpArg ConvertArg(const OpArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return std::monostate{};
        case ArgKind::Int:
            // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
            if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
            if (auto* i = std::get_if<int>(&arg)) return *i;
            return 0;
        case ArgKind::Float:
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
            if (auto* f = std::get_if<float>(&arg)) return *f;
            return 0.0f;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return std::string();
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&arg)) return *b;
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            return false;
        case ArgKind::Object:
            if (auto* o = std::get_if<Object*>(&arg)) return *o;
            // The cast selects the Object* alternative; a bare nullptr would also match
            // std::string.
            return static_cast<Object*>(nullptr);
    }
    return std::monostate{};
}

}  // namespace sw
