#pragma once
// One cell of the daily check-in calendar: the day's coins and grenades, the claim and
// doubling buttons (their groups dim and lock what is not available) and the mark of a
// claimed day. The menu fills every cell after each change; the cell's buttons are bound
// to MenuUI's check-in operations with the cell's day.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "ui/checkin_calendar.h"

namespace sw {

class CanvasGroup;
class Object;
class TextLabel;
struct checkinDay;

class CheckinDayUI : public Component {
public:
    Ref<TextLabel> coinCountText;
    Ref<TextLabel> grenadeCountText;
    Ref<TextLabel> claimText;
    Ref<Object> check;
    Ref<CanvasGroup> claimBtnCanvas;
    Ref<CanvasGroup> multiplyBtnCanvas;
    int dayInd = 0;  // the calendar day this cell shows (0-based)

    // Shows the day's amounts and where it stands; canDouble offers the doubling.
    void Fill(const checkinDay& day, CheckinCalendar::DayState state, bool canDouble);

    static void Describe(TypeBuilder<CheckinDayUI>& t);
};

}  // namespace sw
