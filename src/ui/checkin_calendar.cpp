#include "ui/checkin_calendar.h"

#include <optional>

#include "core/currency.h"
#include "core/game_config.h"
#include "core/game_datas.h"

namespace sw {

namespace {

struct Window {
    LocalDateTime opens, closes;
};

std::optional<Window> StoredWindow(const GameDatas& d) {
    auto opens = LocalDateTime::Parse(d.checkinActivationDate, CheckinCalendar::kDateFormat);
    auto closes = LocalDateTime::Parse(d.checkinActivationEndDate, CheckinCalendar::kDateFormat);
    if (!opens || !closes) return std::nullopt;
    return Window{*opens, *closes};
}

bool IsCalendarDay(int dayInd, const std::vector<checkinDay>& days) {
    return dayInd >= 0 && dayInd < static_cast<int>(days.size());
}

}  // namespace

void CheckinCalendar::CheckStreak(GameDatas& d, const LocalDateTime& now) {
    if (d.checkinDay == 0) return;
    const auto window = StoredWindow(d);
    const bool keep = window && (now < window->opens || (window->opens < now && now < window->closes));
    if (!keep) d.checkinDay = 0;
}

bool CheckinCalendar::CanClaim(const GameDatas& d, int dayInd, const LocalDateTime& now,
                               const std::vector<checkinDay>& days) {
    if (!IsCalendarDay(dayInd, days) || dayInd != d.checkinDay) return false;
    if (d.checkinDay == 0) return true;
    const auto window = StoredWindow(d);
    return window && window->opens <= now && now < window->closes;
}

bool CheckinCalendar::Claim(GameDatas& d, int dayInd, const LocalDateTime& now, const std::vector<checkinDay>& days) {
    if (!CanClaim(d, dayInd, now, days)) return false;
    d.multiplyOfferAccepted = false;
    d.grenadeCount = Currency::Add(d.grenadeCount, days[dayInd].grenadeCount);
    d.checkinDay = dayInd + 1;
    d.checkinActivationDate = now.StartOfDay(1).Format(kDateFormat);
    d.checkinActivationEndDate = now.StartOfDay(2).Format(kDateFormat);
    return true;
}

bool CheckinCalendar::CanDouble(const GameDatas& d, int claimDay, const std::vector<checkinDay>& days) {
    return !d.multiplyOfferAccepted && IsCalendarDay(claimDay, days) && claimDay == d.checkinDay - 1;
}

bool CheckinCalendar::Double(GameDatas& d, int claimDay, const std::vector<checkinDay>& days) {
    if (!CanDouble(d, claimDay, days)) return false;
    d.multiplyOfferAccepted = true;
    d.grenadeCount = Currency::Add(d.grenadeCount, days[claimDay].grenadeCount);
    return true;
}

CheckinCalendar::DayState CheckinCalendar::StateOf(const GameDatas& d, int dayInd, const LocalDateTime& now) {
    if (dayInd < d.checkinDay) return DayState::Claimed;
    if (dayInd > d.checkinDay) return DayState::Ahead;
    if (d.checkinDay == 0) return DayState::Claimable;
    const auto window = StoredWindow(d);
    return window && window->opens <= now && now < window->closes ? DayState::Claimable : DayState::Waiting;
}

}  // namespace sw
