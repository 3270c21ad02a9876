#pragma once
// The desktop notifier for tests: lists what it was asked to show and answers with the
// status it is given.

#include <vector>

#include "platform/device/desktop_notifier.h"

namespace sw {

class RecordingNotifier : public DesktopNotifier {
public:
    explicit RecordingNotifier(NotifierStatus answer = NotifierStatus::Shown) : answer_(answer) {}
    NotifierStatus Show(const Notification& notification) override {
        shown_.push_back(notification);
        return answer_;
    }
    // Returns what was asked to be shown, in order.
    const std::vector<Notification>& shown() const { return shown_; }

private:
    NotifierStatus answer_;
    std::vector<Notification> shown_;
};

}  // namespace sw
