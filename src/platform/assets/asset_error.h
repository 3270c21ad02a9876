#pragma once
// A broken or missing asset: the file, the JSON pointer inside it and what is wrong.
// Loads throw it; the executable turns it into one line and exit code 2.

#include <stdexcept>
#include <string>

namespace sw {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string pointer, std::string reason)
        : std::runtime_error(Format(file, pointer, reason)),
          file_(std::move(file)), pointer_(std::move(pointer)), reason_(std::move(reason)) {}

    // Makes an asset error from a field error's text: "/pointer: reason" keeps its pointer,
    // a bare reason gets fallbackPointer.
    static AssetError FromFieldError(std::string file, const std::string& what, std::string fallbackPointer) {
        const auto colon = what.find(": ");
        if (what.rfind('/', 0) == 0 && colon != std::string::npos)
            return AssetError(std::move(file), what.substr(0, colon), what.substr(colon + 2));
        return AssetError(std::move(file), std::move(fallbackPointer), what);
    }

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& reason() const { return reason_; }

private:
    static std::string Format(const std::string& f, const std::string& p, const std::string& r) {
        return f + (p.empty() ? "" : " at " + p) + ": " + r;
    }
    std::string file_, pointer_, reason_;
};

}  // namespace sw
