#pragma once
// The preferences store: string, int and float values by key in one file of the data
// folder. A save writes a temporary file, flushes it to the disk, keeps the previous good
// file as a backup and renames the new one over it, so the file on disk is always a whole
// old or a whole new store. A damaged file found at start (the store or its backup) is
// moved aside under a name of its own ("<file>.damaged-<time>-<n>", never replacing
// another) and reported; the backup is used when it is good, else the store starts empty.
// A failed save says why (the OS reason) and leaves the store on disk as it was.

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
    // Returns the value as text whatever its kind (numbers in decimal); "" when missing.
    std::string GetText(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store to disk atomically; on failure lastError() says why.
    SaveStatus Save();
    // Why the last save failed ("" after a good one).
    const std::string& lastError() const { return lastError_; }

    // The string stored under key in the backup file (the store before the last save),
    // when the backup is readable and holds one.
    std::optional<std::string> BackupString(const std::string& key) const;
    // Keeps text durably in a new file beside the store, "<file>.<tag>-<time>-<n>";
    // returns its path, or "" with the reason in error.
    std::filesystem::path KeepAside(const std::string& tag, const std::string& text, std::string& error) const;

    // What happened when the store was opened, for the log and tests.
    enum class Opened { Fresh, Loaded, RecoveredFromBackup, DamagedStartedEmpty };
    Opened opened() const { return opened_; }
    // The file a damaged store was moved to ("" when none was).
    const std::filesystem::path& quarantined() const { return quarantined_; }
    // The file a damaged backup was moved to ("" when none was).
    const std::filesystem::path& backupQuarantined() const { return backupQuarantined_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Entry = std::variant<std::string, int, float>;
    static bool Parse(const std::string& text, std::map<std::string, std::variant<std::string, int, float>>& out);
    std::string Serialise() const;
    std::filesystem::path backup() const;
    void SetDamagedAside();
    void SetBackupAside();

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::map<std::string, Entry> values_;
    Opened opened_ = Opened::Fresh;
    std::filesystem::path quarantined_;
    std::filesystem::path backupQuarantined_;
    bool damagedInPlace_ = false;  // a damaged file that could not be moved aside yet
    std::string lastError_;
};

}  // namespace sw
