// The record serializer: declaration order out, only the members present in.

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/services/record_serializer.h"

namespace sw {
namespace {

// Writes described structs to JSON and reads them back, checking the exact text, the fields left
// untouched and the status returned. Each struct lists its members in Describe, and that order is
// the order of the output. The fixture registers the structs and enums in a TypeRegistry, which
// the serializer consults, so registration has to come before the first Read or Write.
enum class Mode { Drag, Swipe };

struct Unlock {
    bool unlocked = false;
    static void Describe(TypeBuilder<Unlock>& t) { t.Field("unlocked", &Unlock::unlocked); }
};

// Most defaults are not zero or empty, so a field that was kept can be told from one that was
// reset.
struct Record {
    int coins = 0;
    float volume = 1.0f;
    std::string name = "guest";
    bool sound = true;
    std::vector<bool> days{false, false};
    std::vector<Unlock> unlocks{Unlock{true}, Unlock{}};
    Mode mode = Mode::Drag;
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

// One byte wide, unlike Mode, whose underlying type is int; a store that assumed int would run
// past the field.
enum class Small : uint8_t { Zero, One, Max = 255 };
struct Packed {
    // Both neighbours start true, so a stray zero byte written over either would show.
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
    // Must stay below types, as members are built in declaration order. It is constructed before
    // SetUp registers anything, yet sees those later registrations.
    RecordSerializer serializer{types};
};

TEST_F(RecordSerializerTest, WritesFieldsInDeclarationOrderWithShortestNumbers) {
    Record r;
    r.coins = 12;
    r.volume = 0.1f;
    // 0.1f must come out as 0.1, not as the longer digits of its double value, and the enum is
    // written as its number.
    EXPECT_EQ(serializer.Write(r),
              R"({"coins":12,"volume":0.1,"name":"guest","sound":true,"days":[false,false],)"
              R"("unlocks":[{"unlocked":true},{"unlocked":false}],"mode":0})");
}

TEST_F(RecordSerializerTest, ReadOverwritesOnlyPresentMembersAndSkipsBadOnes) {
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
    // An array in the text replaces the old contents: two default days become one, and two unlocks
    // become one.
    EXPECT_EQ(r.days, std::vector<bool>{true});
    // Reading accepts the enumerator's name, although Write puts out a number.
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
    // 255 also shows the byte is treated as unsigned; read as signed it would be -1.
    EXPECT_EQ(serializer.Write(p), R"({"before":true,"small":255,"after":true})");
}

TEST_F(RecordSerializerTest, RoundTripIsExactAndGarbageIsReported) {
    Record a;
    // The largest int cannot be held exactly by a float, so any detour through one would change
    // it.
    a.coins = 2147483647;
    // One third has no finite decimal form, so exact equality needs enough digits written to get
    // the same float back.
    a.volume = 1.0f / 3.0f;
    a.days = {true, false, true};
    Record b;
    ASSERT_EQ(serializer.Read(b, serializer.Write(a)), ReadStatus::Read);
    EXPECT_EQ(b.coins, a.coins);
    EXPECT_EQ(b.volume, a.volume);
    EXPECT_EQ(b.days, a.days);
    EXPECT_EQ(serializer.Read(b, "not json"), ReadStatus::NotJson);
    // Valid JSON whose top level is an array gets a status of its own, apart from text that does
    // not parse.
    EXPECT_EQ(serializer.Read(b, "[1]"), ReadStatus::NotAnObject);
}

}  // namespace
}  // namespace sw
