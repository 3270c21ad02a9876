#pragma once
// JSON text ↔ Value. Member order is kept both ways. Numbers are written in their
// shortest form that reads back exactly.

#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/value.h"

namespace sw::json {

struct ParseResult {
    std::optional<Value> value;  // empty when the text is not JSON
    std::string error;           // what is wrong, with the byte offset
};

// Parses JSON text.
ParseResult Parse(std::string_view text);
// Writes v as JSON text; pretty indents by two spaces.
std::string Write(const Value& v, bool pretty = false);
// Returns the double nearest to the shortest decimal form of f, so a float field
// written as JSON reads "0.1", not "0.10000000149011612".
double FloatToShortestDouble(float f);

}  // namespace sw::json
