#pragma once
// The fast path of json::Parse. Reads the JSON the game's files are made of straight into a
// Value tree, several times faster than the complete reader, and gives up (nullopt) on anything
// it leaves to that reader: text that is not JSON, a byte-order mark, \u escapes, integers
// beyond int64, numbers beyond double and nesting deeper than json::kMaxDepth. Parse then runs
// the complete reader, which gives the value or the error message and pointer, so the fast path
// never changes what is accepted nor what an error says.

#include <optional>
#include <string_view>

#include "platform/reflect/value.h"

namespace sw::json {

class JsonReader {
public:
    // Returns the value of the whole text, or nullopt when the complete reader must decide.
    static std::optional<Value> Read(std::string_view text);
};

// True when two trees are the same to the bit: kinds (an integer is not a float), numbers'
// bits, strings, member order. Value's == is looser (1 equals 1.0).
bool IdenticalValues(const Value& a, const Value& b);

}  // namespace sw::json
