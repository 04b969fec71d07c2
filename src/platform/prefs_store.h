// The preference store: string keys and values kept in memory and written to one
// file in the player's data folder by Flush.
//
// A flush replaces the file atomically (platform/atomic_file.h), so the file on
// disk is always a complete earlier or later state. A file that cannot be read
// is renamed aside ("prefs.json.unreadable-N", never deleted) and the store
// starts empty, with a warning in the log.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Rimefold {

class PrefsStore {
public:
    static constexpr std::string_view FileName = "prefs.json";

    // Reads <folder>/prefs.json if it exists; the folder is created on the first flush.
    explicit PrefsStore(std::filesystem::path folder);

    bool HasKey(std::string_view key) const;
    // The value under key, or empty text when the key is absent.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);

    // Writes every key to disk. On failure logs a warning, returns false and keeps
    // the values in memory, so the next flush tries again.
    bool Flush();

private:
    void ReadFile();
    void SetAside(std::string_view reason);

    std::filesystem::path path_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Rimefold
