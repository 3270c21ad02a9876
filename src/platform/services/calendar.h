#pragma once
// The device's local date and time, read only through this service so that tests and
// headless runs can fix it. Formats use the fixed patterns the game stores:
// "yyyyMMdd", "yyyyMMddHHmmss", "yyyyMMddHHmmssfff" (digits only, no locale).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sw {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    // Formats with a pattern of yyyy, MM, dd, HH, mm, ss, fff.
    std::string Format(std::string_view pattern) const;
    // Parses text written with pattern exactly; nothing for any other text or an invalid date.
    static std::optional<LocalDateTime> Parse(std::string_view text, std::string_view pattern);
    // Adds minutes (may be negative), carrying into hours and days.
    LocalDateTime PlusMinutes(int64_t minutes) const;
    // Midnight at the start of the day days after this one.
    LocalDateTime StartOfDay(int days = 0) const;
    // Milliseconds since 1970-01-01 00:00 of this calendar (no time zone).
    int64_t ToEpochMilliseconds() const;
    static LocalDateTime FromEpochMilliseconds(int64_t ms);

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

class Calendar {
public:
    virtual ~Calendar() = default;
    // Returns the local date and time now.
    virtual LocalDateTime Now() const = 0;
};

// The machine's clock, in its local time zone.
class SystemCalendar final : public Calendar {
public:
    LocalDateTime Now() const override;
};

// A clock that says what it is told (tests, repeatable runs).
class FixedCalendar final : public Calendar {
public:
    explicit FixedCalendar(LocalDateTime now) : now_(now) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime now) { now_ = now; }

private:
    LocalDateTime now_;
};

}  // namespace sw
