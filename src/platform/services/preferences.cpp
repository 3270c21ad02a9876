#include "platform/services/preferences.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/services/durable_file.h"

namespace sw {

namespace fs = std::filesystem;

Preferences::Preferences(fs::path dir) : dir_(std::move(dir)), file_(dir_ / kFileName) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::string text;
    if (!DurableFile::Read(file_, text)) {
        // No store yet, or a save was interrupted before its first rename.
        if (!DurableFile::Read(backup(), text)) return;
        if (Parse(text, values_)) {
            opened_ = Opened::RecoveredFromBackup;
            return;
        }
        SetBackupAside();
        opened_ = Opened::DamagedStartedEmpty;
        return;
    }
    if (Parse(text, values_)) {
        opened_ = Opened::Loaded;
        return;
    }
    // Keep the damaged file for inspection instead of overwriting it later.
    values_.clear();
    SetDamagedAside();
    const std::string where = quarantined_.empty() ? "left in place (" + lastError_ + ")"
                                                   : "moved to " + quarantined_.filename().string();
    if (DurableFile::Read(backup(), text) && Parse(text, values_)) {
        opened_ = Opened::RecoveredFromBackup;
        log::Error("preferences file was damaged; " + where + " and restored from the backup");
        return;
    }
    values_.clear();
    if (fs::exists(backup(), ec)) SetBackupAside();
    opened_ = Opened::DamagedStartedEmpty;
    log::Error("preferences file was damaged; " + where + " and the store starts empty");
}

fs::path Preferences::backup() const { return fs::path(file_.string() + ".bak"); }

void Preferences::SetDamagedAside() {
    DurableFile::Result r = DurableFile::MoveAside(file_, "damaged");
    if (r.ok) {
        quarantined_ = r.path;
        damagedInPlace_ = false;
        return;
    }
    // Saves refuse to replace it until it is kept.
    damagedInPlace_ = true;
    lastError_ = r.error;
    log::Error("the damaged preferences file could not be set aside: " + r.error);
}

void Preferences::SetBackupAside() {
    DurableFile::Result r = DurableFile::MoveAside(backup(), "damaged");
    if (r.ok) {
        backupQuarantined_ = r.path;
        log::Error("the preferences backup was damaged; moved to " + r.path.filename().string());
    } else {
        // The next save would replace it: keep a copy first.
        std::string text, error;
        DurableFile::Read(backup(), text);
        backupQuarantined_ = KeepAside("damaged", text, error);
        log::Error("the preferences backup was damaged and could not be moved (" + r.error + ")" +
                   (backupQuarantined_.empty() ? "; no copy could be kept: " + error
                                               : "; a copy is kept in " + backupQuarantined_.filename().string()));
    }
}

bool Preferences::Parse(const std::string& text, std::map<std::string, Entry>& into) {
    json::ParseResult r = json::Parse(text);
    if (!r.value || !r.value->isObject()) return false;
    const Value* version = r.value->Find("version");
    const Value* values = r.value->Find("values");
    if (!version || !version->isInt() || !values || !values->isObject()) return false;
    std::map<std::string, Entry> out;
    for (const auto& [k, v] : values->members()) {
        if (v.isString()) out[k] = v.asString();
        else if (v.isInt() && v.asInt() >= INT32_MIN && v.asInt() <= INT32_MAX) out[k] = static_cast<int>(v.asInt());
        else if (v.kind() == Value::Kind::Float && json::FitsFloat(v.asDouble()))
            out[k] = static_cast<float>(v.asDouble());
        else return false;
    }
    into = std::move(out);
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

std::string Preferences::GetText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return json::Write(Value(json::FloatToShortestDouble(std::get<float>(it->second))));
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

void Preferences::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
void Preferences::SetInt(const std::string& key, int value) { values_[key] = value; }
void Preferences::SetFloat(const std::string& key, float value) {
    // A value beyond the float range would be written as null and vanish on the next load.
    if (std::isnan(value)) value = 0;
    values_[key] = std::clamp(value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}
void Preferences::DeleteKey(const std::string& key) { values_.erase(key); }
void Preferences::DeleteAll() { values_.clear(); }

std::optional<std::string> Preferences::BackupString(const std::string& key) const {
    std::string text;
    std::map<std::string, Entry> values;
    if (!DurableFile::Read(backup(), text) || !Parse(text, values)) return std::nullopt;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? std::optional<std::string>(*s) : std::nullopt;
}

fs::path Preferences::KeepAside(const std::string& tag, const std::string& text, std::string& error) const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    DurableFile::Result r = DurableFile::KeepAside(file_, tag, text);
    if (r.ok) return r.path;
    error = r.error;
    return {};
}

SaveStatus Preferences::Save() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    auto fail = [this](std::string why) {
        lastError_ = std::move(why);
        log::Error("preferences could not be saved: " + lastError_);
        return SaveStatus::Failed;
    };
    if (damagedInPlace_) {
        SetDamagedAside();
        if (damagedInPlace_) return fail("the damaged store could not be set aside: " + lastError_);
    }
    const fs::path tmp = fs::path(file_.string() + ".tmp");
    if (DurableFile::Result w = DurableFile::Write(tmp, Serialise()); !w.ok) {
        fs::remove(tmp, ec);
        return fail(w.error);
    }
    // The current file was read or written whole, so it is the good previous store:
    // keep it as the backup (a hard link, so the store file itself never goes missing).
    if (fs::exists(file_, ec)) {
        fs::remove(backup(), ec);
        fs::create_hard_link(file_, backup(), ec);
        if (ec) fs::copy_file(file_, backup(), fs::copy_options::overwrite_existing, ec);
        if (ec) log::Warn("the preferences backup could not be made: " + ec.message());
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        const int err = errno;
        fs::remove(tmp, ec);
        return fail("cannot replace " + file_.string() + ": " + std::strerror(err));
    }
    if (DurableFile::Result s = DurableFile::SyncFolder(dir_); !s.ok) return fail(s.error);
    lastError_.clear();
    return SaveStatus::Saved;
}

}  // namespace sw
