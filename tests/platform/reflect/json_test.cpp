// JSON text: order kept, numbers exact, and nesting beyond the limit refused with a clear
// error instead of exhausting the stack.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/reflect/json.h"
#include "platform/reflect/json_reader.h"

namespace sw {
namespace {

// Checks parsing and writing of JSON text, and holds the fast reader against the complete one. The
// nesting tests take their text from Nested, which repeats the opening, adds the inner text and
// repeats the closing: depth 2 with brackets gives "[[]]". The last two tests read the same text
// with JsonReader::Read and json::ParseReference and compare the values, first on chosen edge
// cases, then on the asset files.
std::string Nested(size_t depth, const char* open, const char* close, const char* inner = "") {
    std::string s;
    for (size_t i = 0; i < depth; ++i) s += open;
    s += inner;
    for (size_t i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(Json, MembersKeepTheirOrderAndNumbersRoundTrip) {
    json::ParseResult r = json::Parse(R"({"b":1,"a":[true,null,0.1,"x"],"big":18446744073709551615})");
    ASSERT_TRUE(r.value) << r.error;
    ASSERT_EQ(r.value->members().size(), 3u);
    EXPECT_EQ(r.value->members()[0].first, "b");
    EXPECT_EQ(r.value->members()[1].first, "a");
    // The number is 2^64 - 1, which a double cannot hold; both sides round to 2^64 and so compare
    // equal.
    EXPECT_DOUBLE_EQ(r.value->Find("big")->asDouble(), 18446744073709551615.0);  // not wrapped to -1
    EXPECT_EQ(json::Write(*json::Parse(R"({"b":1,"a":[true,null,0.1,"x"]})").value), R"({"b":1,"a":[true,null,0.1,"x"]})");
}

TEST(Json, BrokenTextFailsWithAReason) {
    // The last text starts with a whole value, so the parser must also refuse whatever follows the
    // first one.
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "\"\\uZZZZ\"", "1 2"}) {
        json::ParseResult r = json::Parse(text);
        EXPECT_FALSE(r.value) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(Json, NestingUpToTheLimitParsesAndDeeperIsRefused) {
    EXPECT_TRUE(json::Parse(Nested(json::kMaxDepth, "[", "]")).value);
    // A member needs a value, so the innermost object holds 1, whereas the innermost array above
    // may stay empty.
    EXPECT_TRUE(json::Parse(Nested(json::kMaxDepth, "{\"a\":", "}", "1")).value);
    // One level past the limit tests the exact edge; 100000 is a depth at which unchecked
    // recursion could run out of stack.
    for (size_t depth : {json::kMaxDepth + 1, size_t{100000}}) {
        // The "children" form opens an object and an array each time, so it nests twice as deep as
        // the count says: 257 repeats make 514 levels.
        for (auto [open, close, inner] : {std::tuple{"[", "]", ""}, std::tuple{"{\"children\":[", "]}", ""},
                                          std::tuple{"{\"a\":", "}", "1"}}) {
            json::ParseResult r = json::Parse(Nested(depth, open, close, inner));
            EXPECT_FALSE(r.value) << open << " x " << depth;
            // The limit is spelled out here and halved in the loop of 128 below, so a change of
            // kMaxDepth must be carried to both.
            EXPECT_NE(r.error.find("nested deeper than 256"), std::string::npos) << r.error;
        }
    }
    // The pointer names where it went too deep.
    json::ParseResult r = json::Parse(Nested(300, "{\"a/b\":[", "]}", ""));
    ASSERT_FALSE(r.value);
    std::string expected;
    // Each repeat opens two levels, so 128 repeats fill the 256 allowed and the object inside the
    // 128th array is the one refused. A slash within a key is written ~1 in a pointer.
    for (int i = 0; i < 128; ++i) expected += "/a~1b/0";
    EXPECT_EQ(r.pointer, expected);
    // Unclosed deep text fails at the limit too, not at the end.
    EXPECT_FALSE(json::Parse(std::string(1000000, '[')).value);
}

TEST(Json, DeepTreesBuiltInCodeAreWritten) {
    Value v = Value::MakeArray();
    for (int i = 0; i < 200; ++i) {
        Value outer = Value::MakeArray();
        // Moving the tree avoids copying it on every round; v is given a new value before it is
        // used again. Starting from one empty array, 200 wraps make 201 levels.
        outer.Push(std::move(v));
        v = std::move(outer);
    }
    EXPECT_EQ(json::Write(v), Nested(201, "[", "]"));
}

// The fast reader either gives exactly the complete reader's value or leaves the text to it;
// Parse then answers as the complete reader does, error and pointer included.
TEST(Json, TheFastReaderAgreesWithTheCompleteOneOrLeavesTheTextToIt) {
    struct Case {
        // A std::string and not a C string, because the last case contains a zero byte and passes
        // its length of 5 explicitly.
        std::string text;
        // False does not mean broken: the fast reader also declines some valid text, such as
        // integers beyond int64.
        bool fast;  // the fast reader takes it
    };
    const Case cases[] = {
        {R"({"a":[1,-2,0,-0,3.5,-0.0,1e5,1E-3,-1.5e+10,2.2250738585072014e-308],"b":{},"c":[]})", true},
        {"9223372036854775807", true},
        {"-9223372036854775808", true},
        {"9223372036854775808", false},   // beyond int64: a double, decided by the complete reader
        {"-9223372036854775809", false},
        {"1e400", false},
        {" \t\r\n [ true , false , null ] \n", true},
        {R"("esc \" \\ \/ \b \f \n \r \t")", true},
        {"\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF\x7F\"", true},
        {R"("\u00e9\ud83d\ude00")", false},
        {R"({"a":1,"a":2})", true},
        {"\xEF\xBB\xBF{}", false},  // byte-order mark
        // Not JSON: each must fail with the complete reader's message.
        {"", false}, {"{", false}, {"[1,]", false}, {"{\"a\":1,}", false}, {"{\"a\" 1}", false},
        {"[1 2]", false}, {"01", false}, {"1.", false}, {".5", false}, {"-", false}, {"+1", false},
        {"1e", false}, {"tru", false}, {"nulls", false}, {"1 2", false}, {"[}", false}, {"{]", false},
        {"\"a\x01\"", false}, {"\"\xC0\x80\"", false}, {"\"\xED\xA0\x80\"", false},
        {"\"\xF4\x90\x80\x80\"", false}, {"\"\xE2\x82\"", false}, {"\"\x80\"", false},
        {"\"\xF5\x80\x80\x80\"", false}, {"\"\\x\"", false}, {"\"open", false},
        {"{\"a\":1}x", false}, {std::string("[1,\0]", 5), false},
    };
    for (const Case& c : cases) {
        std::optional<Value> fast = json::JsonReader::Read(c.text);
        json::ParseResult reference = json::ParseReference(c.text);
        json::ParseResult parsed = json::Parse(c.text);
        EXPECT_EQ(fast.has_value(), c.fast) << c.text;
        if (fast) {
            // The fast reader must never accept what the complete one refuses. The assertion also
            // guards the dereference that follows.
            ASSERT_TRUE(reference.value) << c.text;
            EXPECT_TRUE(json::IdenticalValues(*fast, *reference.value)) << c.text;
        }
        // Stops here on a mismatch, since the comparison below reads both values.
        ASSERT_EQ(parsed.value.has_value(), reference.value.has_value()) << c.text;
        if (parsed.value) {
            EXPECT_TRUE(json::IdenticalValues(*parsed.value, *reference.value)) << c.text;
        }
        // Compared on success as well as on failure.
        EXPECT_EQ(parsed.error, reference.error) << c.text;
        EXPECT_EQ(parsed.pointer, reference.pointer) << c.text;
    }
}

TEST(Json, TheFastReaderReadsEveryShippedFileAsTheCompleteOneDoes) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STORMWALK_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode keeps line endings and all other bytes as they are on disk.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<Value> fast = json::JsonReader::Read(text.str());
        json::ParseResult reference = json::ParseReference(text.str());
        ASSERT_TRUE(reference.value) << entry.path();
        // Stricter than the cases above: here the fast reader may not leave any text to the
        // complete one.
        ASSERT_TRUE(fast) << entry.path();
        EXPECT_TRUE(json::IdenticalValues(*fast, *reference.value)) << entry.path();
        ++files;
    }
    // Without this, a folder with no JSON files in it would pass with nothing compared.
    EXPECT_GT(files, 100u);
}

}  // namespace
}  // namespace sw
