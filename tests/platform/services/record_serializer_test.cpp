// The record serializer: declaration order out, only the members present in.

#include <gtest/gtest.h>

#include <limits>

#include "platform/log/log.h"
#include "platform/services/record_serializer.h"

namespace sw {
namespace {

// Passes records through the serializer in both directions. A record lists its members in a static
// Describe, the fixture registers the records and enums with a registry, and the serializer works
// from that registry. Writing is checked as exact text; reading is checked by what an already
// filled record holds afterwards, together with the status, the log lines or the report. Reading
// with a third argument, a fallback text or null, is how the tests get at the report's details.
enum class Mode { Drag, Swipe };

struct Unlock {
    bool unlocked = false;
    static void Describe(TypeBuilder<Unlock>& t) { t.Field("unlocked", &Unlock::unlocked); }
};

// Most defaults differ from zero or empty, so a member left alone can be told from one that was
// reset. The tests below count on them, such as coins 0 and volume 1.
struct Record {
    int coins = 0;
    float volume = 1.0f;
    std::string name = "guest";
    bool sound = true;
    // std::vector<bool> gives no real reference to an element, so it cannot be filled through
    // element addresses like other vectors.
    std::vector<bool> days{false, false};
    std::vector<Unlock> unlocks{Unlock{true}, Unlock{}};
    Mode mode = Mode::Drag;
    // The order of these calls is the order of the written text, which the first test compares in
    // full.
    static void Describe(TypeBuilder<Record>& t) {
        t.Field("coins", &Record::coins);
        t.Field("volume", &Record::volume);
        t.Field("name", &Record::name);
        t.Field("sound", &Record::sound);
        t.Field("days", &Record::days);
        t.Field("unlocks", &Record::unlocks);
        t.Field("mode", &Record::mode);
    }
};

enum class Small : uint8_t { Zero, One, Max = 255 };
// A one-byte enum between two bools. Storing 255 through a four-byte int on a little-endian
// machine would write ff 00 00 00 and turn after to false.
struct Packed {
    bool before = true;
    Small small = Small::Zero;
    bool after = true;
    static void Describe(TypeBuilder<Packed>& t) {
        t.Field("before", &Packed::before);
        t.Field("small", &Packed::small);
        t.Field("after", &Packed::after);
    }
};

class RecordSerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        types.RegisterRecord<Unlock>("Unlock");
        types.RegisterRecord<Record>("Record");
        types.RegisterEnum<Mode>("Mode", {{"Drag", Mode::Drag}, {"Swipe", Mode::Swipe}});
        types.RegisterEnum<Small>("Small", {{"Zero", Small::Zero}, {"One", Small::One}, {"Max", Small::Max}});
        types.RegisterRecord<Packed>("Packed");
    }
    TypeRegistry types;
    // Has to come after types, since members are built in declaration order. The registry is still
    // empty at this point; SetUp fills it later.
    RecordSerializer serializer{types};
};

TEST_F(RecordSerializerTest, WritesFieldsInDeclarationOrderWithShortestNumbers) {
    Record r;
    r.coins = 12;
    // As a double this float is 0.10000000149..., yet the text must be the shortest that reads
    // back as the same float: 0.1.
    r.volume = 0.1f;
    EXPECT_EQ(serializer.Write(r),
              R"({"coins":12,"volume":0.1,"name":"guest","sound":true,"days":[false,false],)"
              R"("unlocks":[{"unlocked":true},{"unlocked":false}],"mode":0})");
}

TEST_F(RecordSerializerTest, ReadOverwritesOnlyPresentMembersAndSkipsBadOnes) {
    // Values other than the defaults, so that keeping a member differs visibly from resetting it.
    Record r;
    r.coins = 5;
    r.name = "kept";
    log::LogCapture capture;
    ASSERT_EQ(serializer.Read(r, R"({"volume":0.25,"sound":"yes","future":3,"days":[true],"mode":"Swipe",)"
                                 R"("unlocks":[{"unlocked":false}]})"),
              ReadStatus::Read);
    EXPECT_EQ(r.coins, 5);        // missing: kept
    EXPECT_EQ(r.name, "kept");
    EXPECT_EQ(r.volume, 0.25f);   // present: read
    EXPECT_TRUE(r.sound);         // wrong type: ignored...
    EXPECT_EQ(capture.Count("sound"), 1);  // ...with one line
    // A list is replaced, not merged: the two default entries become one.
    EXPECT_EQ(r.days, std::vector<bool>{true});
    EXPECT_EQ(r.mode, Mode::Swipe);
    ASSERT_EQ(r.unlocks.size(), 1u);
    EXPECT_FALSE(r.unlocks[0].unlocked);
    EXPECT_EQ(capture.lines().size(), 1u);  // the unknown member is silent
}

TEST_F(RecordSerializerTest, SmallEnumsLeaveTheirNeighboursAlone) {
    Packed p;
    ASSERT_EQ(serializer.Read(p, R"({"small":"Max"})"), ReadStatus::Read);
    EXPECT_EQ(p.small, Small::Max);
    EXPECT_TRUE(p.before);
    EXPECT_TRUE(p.after);
    // Enums are read by name but written as numbers. 255 also shows that the byte is taken as
    // unsigned; as signed it would be -1.
    EXPECT_EQ(serializer.Write(p), R"({"before":true,"small":255,"after":true})");
}

TEST_F(RecordSerializerTest, RoundTripIsExactAndGarbageIsReported) {
    Record a;
    // The largest int: passing it through a float would round it to 2147483648.
    a.coins = 2147483647;
    // One third has no short decimal form, so the exact comparison below fails if the text drops
    // needed digits.
    a.volume = 1.0f / 3.0f;
    a.days = {true, false, true};
    Record b;
    ASSERT_EQ(serializer.Read(b, serializer.Write(a)), ReadStatus::Read);
    EXPECT_EQ(b.coins, a.coins);
    EXPECT_EQ(b.volume, a.volume);
    EXPECT_EQ(b.days, a.days);
    EXPECT_EQ(serializer.Read(b, "not json"), ReadStatus::NotJson);
    // This text parses, so it gets a status of its own, apart from text that is not JSON at all.
    EXPECT_EQ(serializer.Read(b, "[1]"), ReadStatus::NotAnObject);
}

TEST_F(RecordSerializerTest, MembersThatCannotBeReadAreReportedAndTakenFromTheFallback) {
    // Each row: the stored text, the fallback, what coins and volume end as, which members
    // the report names and which came from the fallback.
    struct Row {
        const char* text;
        const char* fallback;  // nullptr: none
        int coins;
        float volume;
        // A problem is named by its path down to the bad value, but the fallback replaces the
        // whole top-level member: a bad /unlocks/0/unlocked takes all of unlocks.
        std::vector<std::string> problems;
        std::vector<std::string> taken;
    };
    const float kMax = std::numeric_limits<float>::max();
    // 1099511627776 is 2 to the 40th, too large for an int, so it counts as unreadable like
    // "lots". 1e300 is too large for a float: without a fallback it becomes the largest float,
    // with one the fallback's 0.75 wins, and both are reported. If the fallback is itself bad,
    // coins keeps its default 0.
    const std::vector<Row> rows = {
        {R"({"coins":"lots","volume":0.5})", R"({"coins":40})", 40, 0.5f, {"/coins"}, {"coins"}},
        {R"({"coins":1099511627776})", R"({"coins":40})", 40, 1.0f, {"/coins"}, {"coins"}},
        {R"({"coins":"lots"})", nullptr, 0, 1.0f, {"/coins"}, {}},
        {R"({"coins":"lots"})", R"({"coins":"also bad"})", 0, 1.0f, {"/coins"}, {}},
        {R"({"coins":"lots"})", "not json", 0, 1.0f, {"/coins"}, {}},
        {R"({"volume":1e300})", nullptr, 0, kMax, {"/volume"}, {}},
        {R"({"volume":-1e300})", R"({"volume":0.75})", 0, 0.75f, {"/volume"}, {"volume"}},
        {R"({"unlocks":[{"unlocked":3}]})", R"({"unlocks":[{"unlocked":true},{"unlocked":true}]})", 0, 1.0f,
         {"/unlocks/0/unlocked"}, {"unlocks"}},
        {R"({"coins":7,"volume":0.5})", R"({"coins":40})", 7, 0.5f, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Record r;
        // A string cannot be built from a null pointer, hence the check; the call below still
        // passes null for "no fallback" instead of an empty text.
        const std::string fallback = row.fallback ? row.fallback : "";
        RecordReadReport report = serializer.Read(r, row.text, row.fallback ? &fallback : nullptr);
        // The status speaks of the main text only: bad members or a fallback that is not JSON
        // leave it at Read.
        EXPECT_EQ(report.status, ReadStatus::Read);
        EXPECT_EQ(r.coins, row.coins);
        EXPECT_EQ(r.volume, row.volume);
        std::vector<std::string> problems;
        for (const auto& p : report.problems) problems.push_back(p.pointer);
        EXPECT_EQ(problems, row.problems);
        EXPECT_EQ(report.fromFallback, row.taken);
        // A member rescued by the fallback still makes the report not clean.
        EXPECT_EQ(report.clean(), row.problems.empty());
    }
}

TEST_F(RecordSerializerTest, FloatsThatAreNotFiniteAreWrittenAsTheNearestFiniteOnes) {
    Record r;
    r.volume = std::numeric_limits<float>::infinity();
    EXPECT_NE(serializer.Write(r).find("\"volume\":3.4028235e+38"), std::string::npos) << serializer.Write(r);
    r.volume = -std::numeric_limits<float>::infinity();
    Record back;
    // Write has already brought the value into range, so reading it back reports nothing, unlike
    // the 1e300 rows above.
    EXPECT_TRUE(serializer.Read(back, serializer.Write(r), nullptr).clean());
    EXPECT_EQ(back.volume, -std::numeric_limits<float>::max());
    r.volume = std::numeric_limits<float>::quiet_NaN();
    // back still holds the lowest float from the step before, so the 0 below proves that NaN was
    // written as a number and read, not skipped.
    EXPECT_TRUE(serializer.Read(back, serializer.Write(r), nullptr).clean());
    EXPECT_EQ(back.volume, 0.0f);
}

}  // namespace
}  // namespace sw
