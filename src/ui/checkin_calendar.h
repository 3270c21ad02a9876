#pragma once
// The daily check-in's rules on the player record: a streak of claimed days, each next day
// claimable from the following midnight for one whole calendar day, and the doubling of the
// day just claimed. Dates are the record's "yyyyMMddHHmmss" texts, read strictly: a text
// that does not parse ends the streak as a closed window does. Nothing here is paid twice:
// a claim is checked against the streak and its window, a doubling against the day claimed.

#include <vector>

#include "platform/services/calendar.h"

namespace sw {

struct GameDatas;
struct checkinDay;

class CheckinCalendar {
public:
    static constexpr const char* kDateFormat = "yyyyMMddHHmmss";

    // How one day of the calendar stands now.
    enum class DayState {
        Claimed,    // claimed in this streak
        Claimable,  // the next day of the streak, and its window is open
        Waiting,    // the next day of the streak, its window not open yet
        Ahead,      // a later day
    };

    // Ends the streak (checkinDay 0) when its window has closed, when now is the window's
    // opening instant, or when a stored date cannot be read; keeps it otherwise.
    static void CheckStreak(GameDatas& d, const LocalDateTime& now);
    // True when day dayInd may be claimed now: it is the streak's next day and there is no
    // streak or now lies inside the stored window. Run CheckStreak first.
    static bool CanClaim(const GameDatas& d, int dayInd, const LocalDateTime& now, const std::vector<checkinDay>& days);
    // Pays the day's grenades and opens the next day's window (tomorrow from midnight to
    // midnight) when CanClaim allows; returns whether it paid.
    static bool Claim(GameDatas& d, int dayInd, const LocalDateTime& now, const std::vector<checkinDay>& days);
    // True when the day claimed last is claimDay and its doubling is still to be paid.
    static bool CanDouble(const GameDatas& d, int claimDay, const std::vector<checkinDay>& days);
    // Pays day claimDay's grenades once more when CanDouble allows; returns whether it paid.
    static bool Double(GameDatas& d, int claimDay, const std::vector<checkinDay>& days);
    // Where day dayInd stands now (after CheckStreak).
    static DayState StateOf(const GameDatas& d, int dayInd, const LocalDateTime& now);
};

}  // namespace sw
