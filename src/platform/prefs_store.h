// The preference store: string keys and values kept in memory and written to one
// file, "prefs.json", in a folder of the player's data (platform/store_files.h).
//
// A flush replaces the file atomically and keeps the generation before it as
// "prefs.json.previous" (platform/atomic_file.h). Reading at start:
// - an intact file is taken as it is;
// - a damaged one gives up only the members the damage falls in (platform/prefs_text.h);
//   the rest of them come from the previous generation (TakenFromPrevious), a key it
//   holds twice keeps every copy (RepeatedStrings), and the damaged file is
//   renamed aside ("prefs.json.unreadable-N", never deleted), with a warning;
// - with no file but a complete temporary one (a cut between the two renames of a
//   flush), the temporary one is the newest and becomes the file;
// - with no file but a previous generation, the previous generation is taken.
// Temporary files that a crash left behind are removed.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/background_writer.h"
#include "platform/prefs_text.h"
#include "platform/store_files.h"

namespace Rimefold {

class PrefsStore {
public:
    static constexpr std::string_view FileName = "prefs.json";
    static constexpr std::string_view PreviousFileName = "prefs.json.previous";

    // On the device's file system; the folder is created on the first flush.
    explicit PrefsStore(std::filesystem::path folder);
    explicit PrefsStore(std::unique_ptr<StoreFiles> files);

    bool HasKey(std::string_view key) const;
    // The value under key, or empty text when the key is absent.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;

    // The value under key in the previous generation read at start, or empty text:
    // what the key held before the last flush of an earlier run.
    std::string PreviousString(std::string_view key) const;
    // The file read at start was damaged or missing while a previous generation was
    // there: what the store holds may be less than what was last flushed.
    bool FoundDamage() const { return foundDamage_; }
    // The value under key is the previous generation's: the file read at start was
    // damaged where key was, or missing. False again once key is set or deleted.
    bool TakenFromPrevious(std::string_view key) const;
    // The copies of key after the first that the damaged file read at start held, in
    // file order; GetString gives the first.
    std::vector<std::string> RepeatedStrings(std::string_view key) const;

    // Writes every key to disk, after any flush still running in the background. On failure
    // logs a warning (once while the reason stays the same), returns false and keeps the
    // values in memory, so the next flush tries again.
    bool Flush();

    // From now on FlushInBackground writes on a thread of its own (platform/background_writer.h).
    void WriteInBackground();
    // Writes every key as they are now, as Flush does: on the writer's thread after
    // WriteInBackground, else at once. TakeFlushOutcome tells how it went.
    void FlushInBackground();
    // Whether the last FlushInBackground that finished since the last call reached the
    // disk; nothing when none finished.
    std::optional<bool> TakeFlushOutcome();
    // Returns once every FlushInBackground so far has finished.
    void WaitForFlushes();

private:
    void TakeInterruptedFlush();
    void RemoveLeftovers();
    // What the store knew of key's past; it has a new value (or none) now.
    void Forget(std::string_view key);
    void ReadFiles();
    std::string SetAside();
    bool ReportFlush(bool written, const std::string& error);

    std::unique_ptr<StoreFiles> files_;
    // Declared after files_, which it writes to: it finishes before they go.
    std::unique_ptr<BackgroundWriter> writer_;
    std::optional<bool> outcome_;  // of a FlushInBackground made at once
    PrefsValues values_;
    PrefsValues previous_;
    std::set<std::string, std::less<>> takenFromPrevious_;
    std::vector<std::pair<std::string, std::string>> repeated_;
    bool foundDamage_ = false;
    std::string lastFlushError_;
};

}  // namespace Rimefold
