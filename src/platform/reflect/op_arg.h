#pragma once
// The argument of an operation invoked by name: none, int, float, string, bool or an
// object reference. Event hooks, timeline signals and interface bindings carry these.

#include <string>
#include <variant>

namespace sw {

class Object;

enum class ArgKind { None, Int, Float, String, Bool, Object };

using OpArg = std::variant<std::monostate, int, float, std::string, bool, Object*>;

// Converts arg to what an operation taking kind expects (int ↔ float, none → zero).
OpArg ConvertArg(const OpArg& arg, ArgKind kind);

}  // namespace sw
