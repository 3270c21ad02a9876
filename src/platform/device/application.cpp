/*
 * Holds the parts of the application service that don't depend on a backend. OpenUrl checks the
 * URL before LaunchUrl sees it, and Share logs the text before it tries the clipboard. NotifyPause
 * and NotifyQuit drop repeats, and both reach the listeners through Tell, which runs them in the
 * order they were added.
 */
#include "platform/device/application.h"

#include <algorithm>
#include <cctype>

#include "platform/log/log.h"

#ifndef STORMWALK_VERSION
#define STORMWALK_VERSION "0.0.0"
#endif

namespace sw {

namespace {

// The prefix must be given in lower case, as only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

const char* BuildVersion() { return STORMWALK_VERSION; }

bool ApplicationService::IsOpenableUrl(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // whitespace and control characters
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // The host runs to the first '/', '?' or '#', and must not be empty.
    const std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    const std::string_view host = authority.substr(authority.find('@') == std::string_view::npos
                                                       ? 0
                                                       : authority.find('@') + 1);
    return !host.empty() && host[0] != ':';
}

UrlStatus ApplicationService::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        log::Warn("open URL refused (only http and https): " + url);
        return UrlStatus::Refused;
    }
    return LaunchUrl(url);
}

ShareResult ApplicationService::Share(const std::string& subject, const std::string& text) {
    log::Info("share: " + subject + "\n" + text);
    return {CopyToClipboard(subject.empty() ? text : subject + "\n" + text)};
}

int ApplicationService::AddListener(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ApplicationService::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ApplicationService::NotifyPause(bool paused) {
    if (paused == paused_) return;
    // Set before telling, so a listener that reports the same state again ends at the check above.
    paused_ = paused;
    Tell(paused ? ApplicationEvent::Paused : ApplicationEvent::Resumed);
}

void ApplicationService::NotifyQuit() {
    if (quitTold_) return;
    quitTold_ = true;
    Tell(ApplicationEvent::Quitting);
}

void ApplicationService::Tell(ApplicationEvent event) {
    // The copy also means that a listener removed by another one during this event still hears it.
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) listener(event);
}

}  // namespace sw
