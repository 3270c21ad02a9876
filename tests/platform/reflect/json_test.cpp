// JSON text: order kept, numbers exact, and nesting beyond the limit refused with a clear
// error instead of exhausting the stack.

#include <gtest/gtest.h>

#include <string>

#include "platform/reflect/json.h"

namespace sw {
namespace {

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
    EXPECT_DOUBLE_EQ(r.value->Find("big")->asDouble(), 18446744073709551615.0);  // not wrapped to -1
    EXPECT_EQ(json::Write(*json::Parse(R"({"b":1,"a":[true,null,0.1,"x"]})").value), R"({"b":1,"a":[true,null,0.1,"x"]})");
}

TEST(Json, BrokenTextFailsWithAReason) {
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "\"\\uZZZZ\"", "1 2"}) {
        json::ParseResult r = json::Parse(text);
        EXPECT_FALSE(r.value) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(Json, NestingUpToTheLimitParsesAndDeeperIsRefused) {
    EXPECT_TRUE(json::Parse(Nested(json::kMaxDepth, "[", "]")).value);
    EXPECT_TRUE(json::Parse(Nested(json::kMaxDepth, "{\"a\":", "}", "1")).value);
    for (size_t depth : {json::kMaxDepth + 1, size_t{100000}}) {
        for (auto [open, close, inner] : {std::tuple{"[", "]", ""}, std::tuple{"{\"children\":[", "]}", ""},
                                          std::tuple{"{\"a\":", "}", "1"}}) {
            json::ParseResult r = json::Parse(Nested(depth, open, close, inner));
            EXPECT_FALSE(r.value) << open << " x " << depth;
            EXPECT_NE(r.error.find("nested deeper than 256"), std::string::npos) << r.error;
        }
    }
    // The pointer names where it went too deep.
    json::ParseResult r = json::Parse(Nested(300, "{\"a/b\":[", "]}", ""));
    ASSERT_FALSE(r.value);
    std::string expected;
    for (int i = 0; i < 128; ++i) expected += "/a~1b/0";
    EXPECT_EQ(r.pointer, expected);
    // Unclosed deep text fails at the limit too, not at the end.
    EXPECT_FALSE(json::Parse(std::string(1000000, '[')).value);
}

TEST(Json, DeepTreesBuiltInCodeAreWritten) {
    Value v = Value::MakeArray();
    for (int i = 0; i < 200; ++i) {
        Value outer = Value::MakeArray();
        outer.Push(std::move(v));
        v = std::move(outer);
    }
    EXPECT_EQ(json::Write(v), Nested(201, "[", "]"));
}

}  // namespace
}  // namespace sw
