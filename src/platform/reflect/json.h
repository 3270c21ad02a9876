#pragma once
// JSON text ↔ Value. Member order is kept both ways. Numbers are written in their
// shortest form that reads back exactly. Text nested deeper than kMaxDepth arrays and
// objects is refused, so nothing that walks a parsed tree can exhaust the stack.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/value.h"

namespace sw::json {

// The deepest nesting of arrays and objects Parse accepts (shipped assets use about 25).
inline constexpr size_t kMaxDepth = 256;

struct ParseResult {
    std::optional<Value> value;  // empty when the text is not JSON
    std::string error;           // what is wrong, with the byte offset
    std::string pointer;         // where nesting went too deep ("" for other errors)
};

// Parses JSON text; text nested deeper than kMaxDepth fails with a clear error. The fast
// reader (json_reader.h) takes what it can; the rest, errors included, goes to ParseReference.
ParseResult Parse(std::string_view text);
// The complete reader: the same results as Parse, slower; its messages are every error's.
ParseResult ParseReference(std::string_view text);
// Writes v as JSON text; pretty indents by two spaces.
std::string Write(const Value& v, bool pretty = false);
// Returns the double nearest to the shortest decimal form of f, so a float field
// written as JSON reads "0.1", not "0.10000000149011612".
double FloatToShortestDouble(float f);
// True when d converts to a finite float (the shortest form of the largest float, as
// written, lies a little above it and must still read back).
bool FitsFloat(double d);

}  // namespace sw::json
