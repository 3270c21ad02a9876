/*
 * Replaces the two platform actions of the application service with lists that grow in call order.
 */
#pragma once
// The application service for tests: URLs "opened" and clipboard texts are kept.

#include <vector>

#include "platform/device/application.h"

namespace sw {

class RecordingApplication : public ApplicationService {
public:
    using ApplicationService::ApplicationService;

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<std::string>& clipboard() const { return clipboard_; }

protected:
    // Answers Opened for whatever URL arrives, so callers see the success path while nothing is
    // launched.
    UrlStatus LaunchUrl(const std::string& url) override {
        openedUrls_.push_back(url);
        return UrlStatus::Opened;
    }
    // Repeated texts stay as separate entries, unlike a real clipboard.
    bool CopyToClipboard(const std::string& text) override {
        clipboard_.push_back(text);
        return true;
    }

private:
    std::vector<std::string> openedUrls_;
    std::vector<std::string> clipboard_;
};

}  // namespace sw
