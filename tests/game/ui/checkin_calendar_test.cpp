// The daily check-in: a streak of days, each claimable from the next midnight for one whole
// calendar day, paid once, doubled once; dates stored as "yyyyMMddHHmmss" and read strictly,
// so a damaged date or a clock set back never pays twice. The menu's cells show it.

#include <gtest/gtest.h>

#include <memory>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/global_vars.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "support/game_world_fixture.h"
#include "ui/checkin_calendar.h"
#include "ui/checkin_day_ui.h"
#include "ui/menu_ui.h"

namespace sw {
namespace {

// Checks the daily check-in at two levels: the static calendar rules on a bare record, and the
// menu that applies them to the shipped scene. A claim moves the streak on and stores a start and
// an end date; CheckStreak later compares the current time with those dates and may reset the
// streak, after which Claim decides whether a given day pays. Time is passed in as a value or set
// on a fixed calendar, so no test depends on the real clock. Grenade counts show what was paid.
LocalDateTime At(int day, int hour, int minute = 0, int second = 0) { return {2027, 1, day, hour, minute, second}; }

// Day index i pays i + 1 grenades, so a wrong day would show up as a wrong amount.
std::vector<checkinDay> Days() {
    std::vector<checkinDay> days;
    for (int i = 0; i < 7; ++i) days.push_back({"Day", 50 * (i + 1), i + 1});
    return days;
}

using Calendar_ = CheckinCalendar;
// Lies outside the -1 to 7 range tried below, so it equals no tried day and every claim is
// expected to fail.
constexpr int kNoDay = -100;

// Claimed one minute before midnight on the 5th, the next window still runs from 00:00 on the 6th
// to 00:00 on the 7th. It depends on the calendar date, not on 24 hours from the claim.
TEST(CheckinCalendarTest, AClaimAtTwentyThreeFiftyNineOpensTheNextDayFromMidnightForOneDay) {
    GameDatas d;
    ASSERT_TRUE(Calendar_::Claim(d, 0, At(5, 23, 59), Days()));
    EXPECT_EQ(d.checkinDay, 1);
    EXPECT_EQ(d.grenadeCount, 1);
    EXPECT_EQ(d.checkinActivationDate, "20270106000000");
    EXPECT_EQ(d.checkinActivationEndDate, "20270107000000");
}

// A day is claimed at 10:00 on the 5th; then the calendar is opened at `now` and every day is tried.
struct StreakCase {
    const char* what;
    LocalDateTime now;
    int streakAfterCheck;  // checkinDay after the streak check
    int claimable;         // the one day that pays, or kNoDay
};

class CheckinStreakTest : public ::testing::TestWithParam<StreakCase> {};

// The first claim sets the window for the 6th. The streak check then runs once on the record, and
// the claims are tried on what it leaves.
TEST_P(CheckinStreakTest, OnlyTheStreaksNextDayInsideItsWindowPays) {
    const StreakCase& c = GetParam();
    GameDatas d;
    ASSERT_TRUE(Calendar_::Claim(d, 0, At(5, 10), Days()));
    Calendar_::CheckStreak(d, c.now);
    EXPECT_EQ(d.checkinDay, c.streakAfterCheck) << c.what;
    // The list has indices 0 to 6, so -1 and 7 also test that days outside it are refused.
    for (int day = -1; day <= 7; ++day) {
        // Each try works on a copy; otherwise a successful claim would move the streak on and
        // change the answer for the days after it.
        GameDatas tried = d;
        const bool paid = Calendar_::Claim(tried, day, c.now, Days());
        EXPECT_EQ(paid, day == c.claimable) << c.what << ": day " << day;
        EXPECT_EQ(tried.grenadeCount, d.grenadeCount + (paid ? day + 1 : 0)) << c.what << ": day " << day;
    }
}

// Too early and too late differ. Before the window, or with the clock set back, the streak stays
// at 1 and nothing pays, not even day 0. Once the window is missed, the streak falls to 0 and day
// 0 pays again.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckinStreakTest,
    ::testing::Values(StreakCase{"the same day, before midnight", At(5, 23, 59, 59), 1, kNoDay},
                    StreakCase{"the next day", At(6, 8), 1, 1},
                    StreakCase{"the next day's last second", At(6, 23, 59, 59), 1, 1},
                    StreakCase{"exactly at the opening instant", At(6, 0), 0, 0},
                    StreakCase{"after a gap of a day", At(7, 0, 0, 1), 0, 0},
                    StreakCase{"two days later", At(7, 12), 0, 0},
                    StreakCase{"the clock set back a day", At(4, 12), 1, kNoDay},
                    StreakCase{"the clock set back a year", {2026, 1, 5, 10}, 1, kNoDay}),
    [](const ::testing::TestParamInfo<StreakCase>& i) { return "Case" + std::to_string(i.index); });

TEST(CheckinCalendarTest, ADateThatCannotBeReadEndsTheStreakAndPaysOnlyAFreshStart) {
    // The samples are an empty text, one digit too few, a trailing letter, separators, month 13,
    // 30 February and full-width digits. The last two groups look plausible by length or shape, so
    // counting characters is not enough.
    for (const char* bad : {"", "2027010600000", "20270106000000x", "2027-01-06 00:00", "20271306000000",
                            "20270230000000", "２０２７０１０６０００００"}) {
        GameDatas d;
        d.checkinDay = 3;
        d.checkinActivationDate = bad;
        // The end date is valid and the time is noon on the 6th, so the unreadable start date
        // alone must cause the refusal.
        d.checkinActivationEndDate = "20270107000000";
        EXPECT_FALSE(Calendar_::CanClaim(d, 3, At(6, 12), Days())) << bad;
        Calendar_::CheckStreak(d, At(6, 12));
        EXPECT_EQ(d.checkinDay, 0) << bad;
        // After the reset to 0 the damaged dates no longer block a claim of the first day.
        EXPECT_TRUE(Calendar_::Claim(d, 0, At(6, 12), Days())) << bad;
    }
}

TEST(CheckinCalendarTest, DoublingPaysTheDayClaimedLastOnceAndNothingElse) {
    GameDatas d;
    d.checkinDay = 2;
    d.checkinActivationDate = "20270106000000";
    d.checkinActivationEndDate = "20270107000000";
    std::vector<checkinDay> days = Days();
    days[2].grenadeCount = 3;
    // The claim raises checkinDay from 2 to 3 and pays 3 grenades, so day 2 is now the one claimed
    // last. Doubling adds another 3, making 6, and the flag it sets goes with the refusal of a
    // repeat.
    ASSERT_TRUE(Calendar_::Claim(d, 2, At(6, 9), days));
    EXPECT_FALSE(Calendar_::Double(d, 1, days)) << "a day claimed before";
    EXPECT_FALSE(Calendar_::Double(d, 3, days)) << "a day not claimed";
    EXPECT_TRUE(Calendar_::Double(d, 2, days));
    EXPECT_EQ(d.grenadeCount, 6);
    EXPECT_TRUE(d.multiplyOfferAccepted);
    EXPECT_FALSE(Calendar_::Double(d, 2, days)) << "a repeated reward";
    EXPECT_EQ(d.grenadeCount, 6);
    GameDatas none;
    // In a new record checkinDay is 0, so -1 would match "one before the current day"; it must be
    // refused all the same.
    EXPECT_FALSE(Calendar_::Double(none, -1, days)) << "nothing claimed yet";
}

// The menu's calendar on the shipped menu, with the local calendar fixed.
class CheckinMenuTest : public testing::GameWorldFixture<> {
protected:
    CheckinMenuTest() : GameWorldFixture("sw-checkin") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        auto clock = std::make_unique<FixedCalendar>(At(5, 23, 59));
        // The world takes ownership of the calendar in the next line, so this plain pointer is
        // kept for changing the time and is valid only while the world holds the service.
        calendar = clock.get();
        world->SetService<Calendar>(std::move(clock));
        g = GlobalVars::FindOrCreate(*world);
        // The menu is loaded after the fixed calendar and the player record are in place, so that
        // its start already sees both.
        world->LoadSceneNow("Menu");
        testing::RunFrames(*world, 3);
        menu = world->FindObjectOfType<MenuUI>();
    }
    FixedCalendar* calendar = nullptr;
    GlobalVars* g = nullptr;
    MenuUI* menu = nullptr;
};

TEST_F(CheckinMenuTest, AClaimIsSavedAtOnceAndTheCellsFollowTheStreak) {
    ASSERT_NE(menu, nullptr);
    auto cells = menu->object().GetComponentsInChildren<CheckinDayUI>(true);
    ASSERT_EQ(cells.size(), g->gameConfig->dynamicConfig.checkinDays.size());
    GameDatas& d = *g->gameData;
    // Amounts are compared with this starting count, because the record may already hold grenades.
    const int grenades = d.grenadeCount;
    menu->CheckinClaimBtn(0);
    menu->CheckinClaimBtn(0);  // a second tap
    menu->CheckinClaimBtn(1);  // tomorrow's, today
    EXPECT_EQ(d.grenadeCount, grenades + g->gameConfig->dynamicConfig.checkinDays[0].grenadeCount);
    // A separate Preferences object reads the data directory, which shows that the claim was
    // stored without waiting for a quit. The comma in the search text keeps a value such as 10
    // from matching.
    EXPECT_NE(Preferences(options.dataDir).GetString("GameDatas").find("\"checkinDay\":1,"), std::string::npos);
    EXPECT_TRUE(cells[0]->check->activeSelf());
    EXPECT_EQ(cells[0]->claimText->text, "Claimed");
    EXPECT_EQ(cells[1]->claimText->text, "Tomorrow");
    EXPECT_FALSE(cells[1]->claimBtnCanvas->interactable);
    EXPECT_TRUE(cells[0]->multiplyBtnCanvas->interactable);

    // The button call names the day and the execute call pays. Running the payment twice must
    // still give twice the first day's grenades in total, not three times.
    menu->CheckinMultiplyBtn(0);
    menu->CheckinMultiplyExecute();
    menu->CheckinMultiplyExecute();
    EXPECT_EQ(d.grenadeCount, grenades + 2 * g->gameConfig->dynamicConfig.checkinDays[0].grenadeCount);
    EXPECT_FALSE(cells[0]->multiplyBtnCanvas->interactable);

    // Moving the clock changes nothing on screen by itself; CheckinMenu has to run to refresh the
    // cells.
    calendar->Set(At(6, 7));
    menu->CheckinMenu();
    EXPECT_EQ(cells[1]->claimText->text, "Claim");
    EXPECT_TRUE(cells[1]->claimBtnCanvas->interactable);
    // Day 1 was open on the 6th and was never claimed, so by the 8th its window has passed.
    // Opening the menu resets the streak, and the first cell offers its claim again.
    calendar->Set(At(8, 7));
    menu->CheckinMenu();
    EXPECT_EQ(d.checkinDay, 0) << "a missed day ends the streak";
    EXPECT_FALSE(cells[0]->check->activeSelf());
    EXPECT_EQ(cells[0]->claimText->text, "Claim");
}

}  // namespace
}  // namespace sw
