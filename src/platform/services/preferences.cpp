/*
 * Keeps typed key-value settings in memory and stores them as one JSON file with a backup beside
 * it. The constructor loads the file, falling back to the backup when the file cannot be read or
 * parsed. Getters and setters touch only the map in memory, so changes reach the disk only through
 * Save. Save writes a temporary file, keeps the old store as the backup and then renames the new
 * one into place, an order that leaves a whole store to load if it is interrupted.
 */
#include "platform/services/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/reflect/json.h"

namespace sw {

namespace fs = std::filesystem;

namespace {

bool ReadAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Writes text to path and flushes it to the disk; false on any failure.
bool WriteDurably(const fs::path& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    // close stands first in the condition, so the descriptor is closed even when fsync failed.
    return ::close(fd) == 0 && ok;
}

// A rename is recorded in the directory, so the directory needs its own flush for the new name to
// last through a power loss.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string TimeStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

Preferences::Preferences(fs::path dir) : dir_(std::move(dir)), file_(dir_ / kFileName) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const fs::path backup = fs::path(file_.string() + ".bak");
    std::string text;
    if (!ReadAll(file_, text)) {
        // No store yet, or a save was interrupted before its first rename.
        if (ReadAll(backup, text) && Parse(text)) opened_ = Opened::RecoveredFromBackup;
        return;
    }
    if (Parse(text)) {
        opened_ = Opened::Loaded;
        return;
    }
    // Keep the damaged file for inspection instead of overwriting it later.
    quarantined_ = fs::path(file_.string() + ".damaged-" + TimeStamp());
    fs::rename(file_, quarantined_, ec);
    values_.clear();
    if (ReadAll(backup, text) && Parse(text)) {
        opened_ = Opened::RecoveredFromBackup;
        log::Error("preferences file was damaged; moved to " + quarantined_.filename().string() +
                   " and restored from the backup");
    } else {
        values_.clear();
        opened_ = Opened::DamagedStartedEmpty;
        log::Error("preferences file was damaged; moved to " + quarantined_.filename().string() +
                   " and the store starts empty");
    }
}

// Builds the new map aside and replaces values_ only when the whole text is accepted; a single
// value that is not a string, integer or float rejects it all and leaves values_ as it was.
bool Preferences::Parse(const std::string& text) {
    json::ParseResult r = json::Parse(text);
    if (!r.value || !r.value->isObject()) return false;
    const Value* version = r.value->Find("version");
    const Value* values = r.value->Find("values");
    if (!version || !version->isInt() || !values || !values->isObject()) return false;
    std::map<std::string, Entry> out;
    for (const auto& [k, v] : values->members()) {
        if (v.isString()) out[k] = v.asString();
        else if (v.isInt()) out[k] = static_cast<int>(v.asInt());
        else if (v.kind() == Value::Kind::Float) out[k] = static_cast<float>(v.asDouble());
        else return false;
    }
    values_ = std::move(out);
    return true;
}

// Writes the form Parse expects: an integer "version" and an object "values".
std::string Preferences::Serialise() const {
    Value values = Value::MakeObject();
    for (const auto& [k, e] : values_) {
        if (auto* s = std::get_if<std::string>(&e)) values.members().emplace_back(k, Value(*s));
        else if (auto* i = std::get_if<int>(&e)) values.members().emplace_back(k, Value(*i));
        else values.members().emplace_back(k, Value(json::FloatToShortestDouble(std::get<float>(e))));
    }
    Value doc = Value::MakeObject();
    doc.Set("version", Value(1));
    doc.Set("values", std::move(values));
    return json::Write(doc, true) + "\n";
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// A key stored with another type gives the fallback, as in GetInt and GetFloat; nothing is
// converted, so GetFloat on a stored int returns the fallback too.
std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* i = std::get_if<int>(&it->second);
    return i ? *i : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

// Setting replaces the old value along with its type, so a key holds one type at a time.
void Preferences::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
void Preferences::SetInt(const std::string& key, int value) { values_[key] = value; }
void Preferences::SetFloat(const std::string& key, float value) { values_[key] = value; }
void Preferences::DeleteKey(const std::string& key) { values_.erase(key); }
void Preferences::DeleteAll() { values_.clear(); }

SaveStatus Preferences::Save() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const fs::path tmp = fs::path(file_.string() + ".tmp");
    const fs::path backup = fs::path(file_.string() + ".bak");
    // The text is flushed before the store is touched, so a failure here leaves the store and its
    // backup as they were.
    if (!WriteDurably(tmp, Serialise())) {
        log::Error("preferences could not be written to " + tmp.string());
        fs::remove(tmp, ec);
        return SaveStatus::Failed;
    }
    // The current file was read or written whole, so it is the good previous store:
    // keep it as the backup (a hard link, so the store file itself never goes missing).
    if (fs::exists(file_, ec)) {
        // The old backup goes first because a hard link cannot be made over an existing name. The
        // copy serves file systems without hard links.
        fs::remove(backup, ec);
        fs::create_hard_link(file_, backup, ec);
        if (ec) fs::copy_file(file_, backup, fs::copy_options::overwrite_existing, ec);
    }
    // The temporary file lies in the same folder, so the rename replaces the store in one step.
    // The backup link still points to the old contents, since only the name moves to the new file.
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        log::Error("preferences could not be replaced at " + file_.string());
        return SaveStatus::Failed;
    }
    SyncDirectory(dir_);
    return SaveStatus::Saved;
}

}  // namespace sw
