/*
 * Converts between calendar fields, text and a count of milliseconds, and reads the machine's
 * local time. Date arithmetic takes one path: the fields become milliseconds since 1970, the
 * offset is added, and the sum is split into fields again, so carries over days, months and leap
 * years need no code of their own. Days are counted in years that begin in March, which puts the
 * leap day last. No time zone or daylight saving enters this arithmetic; only SystemCalendar::Now
 * deals with local time.
 */
#include "platform/services/calendar.h"

#include <chrono>
#include <ctime>

namespace sw {

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count to the year before. For 2024-02-29: y = 2023, era = 5, yoe = 23,
    // doy = 337 + 28 = 365, doe = 8765, and the result is 730485 + 8765 - 719468 = 19782.
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays in 0..399: y = -1 gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: 19782 gives doe 8765, yoe 23, doy 365 and mp 11, hence 2024-02-29.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: doe = 146096 would otherwise give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// m must be 1..12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Pads on the left but never cuts: 7 at width 3 gives "007", while a five-digit year keeps all its
// digits.
void Pad(std::string& out, int v, int width) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < width) out.append(static_cast<size_t>(width) - s.size(), '0');
    out += s;
}

}  // namespace

std::string LocalDateTime::Format(std::string_view p) const {
    std::string out;
    for (size_t i = 0; i < p.size();) {
        // substr stops at the end of the pattern, so a cut-off token such as "yyy" does not match
        // and is copied as plain text. Case tells MM (month) from mm (minute).
        auto is = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
        if (is("yyyy")) { Pad(out, year, 4); i += 4; }
        else if (is("MM")) { Pad(out, month, 2); i += 2; }
        else if (is("dd")) { Pad(out, day, 2); i += 2; }
        else if (is("HH")) { Pad(out, hour, 2); i += 2; }
        else if (is("mm")) { Pad(out, minute, 2); i += 2; }
        else if (is("ss")) { Pad(out, second, 2); i += 2; }
        else if (is("fff")) { Pad(out, millisecond, 3); i += 3; }
        else { out += p[i]; ++i; }
    }
    return out;
}

// Fields the pattern does not mention keep their defaults, so "yyyyMMdd" yields midnight.
std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text, std::string_view p) {
    LocalDateTime t;
    size_t at = 0;
    // Reads exactly n digits, which lets fields stand side by side without separators; at and out
    // change only on success.
    auto digits = [&](size_t n, int& out) {
        if (at + n > text.size()) return false;
        int v = 0;
        for (size_t k = 0; k < n; ++k) {
            char c = text[at + k];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        at += n;
        out = v;
        return true;
    };
    for (size_t i = 0; i < p.size();) {
        auto is = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
        bool ok = true;
        if (is("yyyy")) { ok = digits(4, t.year); i += 4; }
        else if (is("MM")) { ok = digits(2, t.month); i += 2; }
        else if (is("dd")) { ok = digits(2, t.day); i += 2; }
        else if (is("HH")) { ok = digits(2, t.hour); i += 2; }
        else if (is("mm")) { ok = digits(2, t.minute); i += 2; }
        else if (is("ss")) { ok = digits(2, t.second); i += 2; }
        else if (is("fff")) { ok = digits(3, t.millisecond); i += 3; }
        else {
            ok = at < text.size() && text[at] == p[i];
            ++at;
            ++i;
        }
        if (!ok) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    // The month is tested before DaysInMonth uses it as an index. Lower bounds for the time are
    // not needed, since digits cannot give a negative number. "20230229" fails here, as 2023 is no
    // leap year.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

int64_t LocalDateTime::ToEpochMilliseconds() const {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000 + millisecond;
}

LocalDateTime LocalDateTime::FromEpochMilliseconds(int64_t ms) {
    // Rounds down before 1970 as well, so rest is never negative: -1 gives day -1 and rest
    // 86399999, which is 1969-12-31 23:59:59.999.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rest = ms - days * 86400000;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

LocalDateTime LocalDateTime::PlusMinutes(int64_t minutes) const {
    return FromEpochMilliseconds(ToEpochMilliseconds() + minutes * 60000);
}

LocalDateTime LocalDateTime::StartOfDay(int days) const {
    // The cast comes before the multiplication because 25 days in milliseconds already exceed a
    // 32-bit int.
    LocalDateTime t = FromEpochMilliseconds(ToEpochMilliseconds() + static_cast<int64_t>(days) * 86400000);
    t.hour = t.minute = t.second = t.millisecond = 0;
    return t;
}

LocalDateTime SystemCalendar::Now() const {
    using namespace std::chrono;
    // One reading serves both the seconds and the milliseconds, so the two cannot come from
    // different moments.
    const auto now = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

}  // namespace sw
