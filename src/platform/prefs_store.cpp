/*
 * Keeps string preferences in memory and writes them out whole as one text. Construction settles
 * what an interrupted flush left, then loads the previous and current generations and fills gaps
 * in the current one from the previous. Setting and deleting keys changes memory only; a flush
 * turns all values into text and passes it to WriteFileAtomically, on the calling thread or the
 * writer's. Either way the result goes through ReportFlush, for a background write only once
 * TakeFlushOutcome collects it.
 */
#include "platform/prefs_store.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/disk_files.h"
#include "platform/log.h"

namespace Rimefold {

PrefsStore::PrefsStore(std::filesystem::path folder) : PrefsStore(std::make_unique<DiskFiles>(std::move(folder))) {}

PrefsStore::PrefsStore(std::unique_ptr<StoreFiles> files) : files_(std::move(files)) {
    // The order matters: RemoveLeftovers would delete the temporary file that TakeInterruptedFlush
    // can still turn into the current one, and ReadFiles must come after both to read the file
    // just put in place.
    TakeInterruptedFlush();
    RemoveLeftovers();
    ReadFiles();
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PrefsStore::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void PrefsStore::SetString(std::string_view key, std::string value) {
    // Even setting the same value again ends the key's recovery state: its mark as taken from the
    // previous copy and all its repeated copies go.
    Forget(key);
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PrefsStore::DeleteKey(std::string_view key) {
    Forget(key);
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

bool PrefsStore::TakenFromPrevious(std::string_view key) const {
    return takenFromPrevious_.find(key) != takenFromPrevious_.end();
}

std::vector<std::string> PrefsStore::RepeatedStrings(std::string_view key) const {
    std::vector<std::string> copies;
    for (const auto& [name, value] : repeated_) {
        if (name == key) copies.push_back(value);
    }
    return copies;
}

void PrefsStore::Forget(std::string_view key) {
    const auto taken = takenFromPrevious_.find(key);
    if (taken != takenFromPrevious_.end()) takenFromPrevious_.erase(taken);
    std::erase_if(repeated_, [key](const auto& copy) { return copy.first == key; });
}

std::string PrefsStore::PreviousString(std::string_view key) const {
    const auto it = previous_.find(key);
    return it == previous_.end() ? std::string() : it->second;
}

bool PrefsStore::Flush() {
    // An older background write that finished after this one would put its outdated text back, so
    // it has to end first.
    WaitForFlushes();
    std::string error;
    const bool written = WriteFileAtomically(*files_, FileName, WritePrefsText(values_), PreviousFileName, &error);
    return ReportFlush(written, error);
}

void PrefsStore::WriteInBackground() {
    if (writer_) return;
    writer_ = std::make_unique<BackgroundWriter>([files = files_.get()](const std::string& text, std::string* error) {
        return WriteFileAtomically(*files, FileName, text, PreviousFileName, error);
    });
}

void PrefsStore::FlushInBackground() {
    if (!writer_) {
        outcome_ = Flush();
        return;
    }
    // The text is made here, on the calling thread. The writer gets this snapshot and not values_,
    // so keys can change while it is being written.
    writer_->Write(WritePrefsText(values_));
}

std::optional<bool> PrefsStore::TakeFlushOutcome() {
    // Hands the outcome over once: a second call without another flush in between returns nothing.
    if (!writer_) return std::exchange(outcome_, std::nullopt);
    const std::optional<BackgroundWriter::Outcome> outcome = writer_->TakeOutcome();
    if (!outcome) return std::nullopt;
    // Reporting here, and not in the writer's function, keeps lastFlushError_ on the thread that
    // collects outcomes, so it needs no lock.
    return ReportFlush(outcome->written, outcome->error);
}

void PrefsStore::WaitForFlushes() {
    if (writer_) writer_->Wait();
}

bool PrefsStore::ReportFlush(bool written, const std::string& error) {
    if (written) {
        // Forgets the last reason, so the same failure after a successful save is logged again.
        lastFlushError_.clear();
        return true;
    }
    // A full or read-only folder fails every retry the same way: one line until it changes.
    if (error != lastFlushError_) Log::Warning("[Prefs] Could not save the preferences: " + error);
    lastFlushError_ = error;
    return false;
}

// A flush cut between its two renames leaves no file under FileName and its
// temporary complete (it was synced before the first rename): that is the newest
// save, so it becomes the file instead of being cleared away with the leftovers.
void PrefsStore::TakeInterruptedFlush() {
    const std::vector<std::string> names = files_->List();
    // With the file in place, no temporary one is considered, however complete it may be;
    // RemoveLeftovers clears them.
    if (std::find(names.begin(), names.end(), FileName) != names.end()) return;
    for (const std::string& name : names) {
        if (!IsTemporaryFileOf(FileName, name)) continue;
        const std::optional<std::string> text = files_->Read(name, nullptr);
        if (!text) continue;
        const PrefsText read = ReadPrefsText(*text);
        // Only a text that reads without loss may become the file. One with no values is refused
        // too: it would count as an intact file, and ReadFiles would then never turn to the
        // previous generation.
        if (read.damaged || read.damagedMembers > 0 || read.values.empty()) continue;
        std::string error;
        if (files_->Rename(name, FileName, &error)) {
            Log::Info("[Prefs] The save interrupted before its last step was complete and has been kept (" + name +
                      ")");
            return;
        }
    }
}

void PrefsStore::RemoveLeftovers() {
    for (const std::string& name : files_->List()) {
        if (IsTemporaryFileOf(FileName, name) && !files_->Remove(name)) {
            Log::Warning("[Prefs] Could not remove the leftover " + name + "; later saves write beside it");
        }
    }
}

void PrefsStore::ReadFiles() {
    std::string previousError;
    const std::optional<std::string> previousText = files_->Read(PreviousFileName, &previousError);
    if (previousText) previous_ = ReadPrefsText(*previousText).values;

    std::string error;
    const std::optional<std::string> text = files_->Read(FileName, &error);
    if (!text) {
        // No text and no error is treated as a missing file, no text with an error as one that
        // cannot be read. Only the second has something to set aside.
        if (error.empty() && !previousText) return;  // a first start
        foundDamage_ = true;
        values_ = previous_;
        for (const auto& entry : values_) takenFromPrevious_.insert(entry.first);
        const std::string previous = "; using the previous copy (" + std::to_string(values_.size()) + " values)";
        if (!error.empty()) {
            Log::Warning("[Prefs] " + std::string(FileName) + " cannot be read (" + error + "), " + SetAside() +
                         previous);
            return;
        }
        // What a crash between the two renames of a flush leaves: the previous copy is the last complete save.
        Log::Info("[Prefs] " + std::string(FileName) + " is missing" + previous);
        return;
    }
    PrefsText read = ReadPrefsText(*text);
    values_ = std::move(read.values);
    repeated_ = std::move(read.repeated);
    // Both checks are needed: a valid JSON object with a number as a value is not marked damaged
    // but counts a damaged member, while a file with a key twice is marked damaged even when each
    // member reads well.
    if (!read.damaged && read.damagedMembers == 0) return;

    foundDamage_ = true;
    for (const auto& [key, value] : previous_) {
        // emplace leaves an existing key alone, so what the damaged file still holds wins over the
        // previous generation, and only keys that were really added are marked as taken.
        if (values_.emplace(key, value).second) takenFromPrevious_.insert(key);
    }
    // Every taken key is also in values_, so the difference is what the file itself gave. If it
    // held a and b and the previous copy a, b and c, then 3 - 1 = 2 were kept.
    const size_t kept = values_.size() - takenFromPrevious_.size();
    const std::string repeats =
        repeated_.empty() ? std::string() : ", " + std::to_string(repeated_.size()) + " repeated keys";
    const std::string aside = SetAside();
    Log::Warning("[Prefs] " + std::string(FileName) + " is damaged: " + std::to_string(read.damagedMembers) +
                 " unreadable entries" + repeats + ", " + std::to_string(kept) + " kept, " +
                 std::to_string(takenFromPrevious_.size()) + " taken from the previous copy; " + aside);
}

// Renames the damaged file to a free "prefs.json.unreadable-N", so that the next
// flush does not make it the previous generation. Returns what happened, for the log.
std::string PrefsStore::SetAside() {
    const std::vector<std::string> names = files_->List();
    // Takes the lowest free number: with 1 and 3 in use, the file becomes number 2. Earlier
    // damaged files are thus not overwritten, and the loop ends because the list of names is
    // finite.
    for (int n = 1;; ++n) {
        const std::string aside = std::string(FileName) + ".unreadable-" + std::to_string(n);
        if (std::find(names.begin(), names.end(), aside) != names.end()) continue;
        std::string error;
        // A failed rename is only reported in the returned text; the values already read stay in
        // use.
        if (!files_->Rename(FileName, aside, &error)) return "it could not be set aside: " + error;
        return "kept as " + aside;
    }
}

}  // namespace Rimefold
