#pragma once
// The preferences store: string, int and float values by key in one file of the data
// folder. A save writes a temporary file, flushes it to the disk, keeps the previous good
// file as a backup and renames the new one over it, so the file on disk is always a whole
// old or a whole new store. A damaged file found at start is moved aside with a time
// stamp and reported; the backup is used when it is good, else the store starts empty.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace sw {

enum class SaveStatus { Saved, Failed };

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Opens the store in folder dir and loads it.
    explicit Preferences(std::filesystem::path dir);

    bool HasKey(const std::string& key) const;
    // Returns the value, or fallback when missing or of another kind.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store to disk atomically.
    SaveStatus Save();

    // What happened when the store was opened, for the log and tests.
    enum class Opened { Fresh, Loaded, RecoveredFromBackup, DamagedStartedEmpty };
    Opened opened() const { return opened_; }
    // The file a damaged store was moved to ("" when none was).
    const std::filesystem::path& quarantined() const { return quarantined_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Entry = std::variant<std::string, int, float>;
    bool Parse(const std::string& text);
    std::string Serialise() const;

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, Entry> values_;
    Opened opened_ = Opened::Fresh;
    std::filesystem::path quarantined_;
};

}  // namespace sw
