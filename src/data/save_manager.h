// SaveManager: owns the player record for the whole run and keeps it in the
// preference store as one signed, scrambled text (data/save_envelope.h) under
// Key. A save that fails the check is never thrown away: it goes to a fallback
// slot. A failed or missing save is looked for, newest first, under a key whose
// name was damaged, in the store's generation before the last write, and in the
// fallback slots; only a store with no valid copy anywhere starts a new player,
// and never silently.
//
// Call order: UseStore, then Load (once at start-up, before anything reads
// Data), then Save after changes that must not be lost, MarkDirty after frequent
// ones, and FlushIfDirty every frame. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/player_data.h"
#include "data/transfer_code.h"

namespace Rimefold {

class PrefsStore;

class SaveManager {
public:
    static constexpr std::string_view Key = "rimefold_save";
    static constexpr std::string_view BrokenKey = "rimefold_save_broken";
    static constexpr std::string_view BrokenLatestKey = "rimefold_save_broken_2";
    // Least real time, in seconds, between a save and a coalesced save.
    static constexpr double DirtyWriteInterval = 2.0;

    // The store the record lives in; not owned, it must outlive every later call.
    // Starts a run: not dirty, no save yet (so the first coalesced save is immediate),
    // both load flags false.
    static void UseStore(PrefsStore* store);
    // Signs with another secret and keystream suffix (tests); an empty secret
    // restores the build's own. Saves made with one secret fail with another.
    static void UseSecret(std::string secret, std::string_view suffix);

    // Reads the save, falls back to a valid fallback copy or a new record, repairs it
    // and makes it Data(). Replaces the previous record: pointers to it dangle.
    static void Load();
    // Writes Data() into the store and flushes it: at once, or on the store's writer
    // thread when it writes in the background (WriteFailing then tells a failure a
    // frame or so later). Does nothing before Load.
    static void Save();
    // Save, and returns once the record is on disk: for when the program may end
    // (paused, quitting).
    static void SaveAndWait();
    static void MarkDirty();
    // Saves when dirty and DirtyWriteInterval has passed since the last save; takes
    // the outcome of a save written in the background.
    static void FlushIfDirty();
    // Deletes the save and both fallback slots, then loads a new player record.
    static void ResetAll();

    // Data() as a transfer code for another device (data/transfer_code.h); empty before Load.
    static std::string WriteTransferCode();
    // A pasted transfer code read whole, its record repaired as a loaded one is; Data()
    // is untouched (Replace takes the record).
    static TransferCode::Reading ReadTransferCode(std::string_view text);
    // Makes record the player's, whole, and saves it. Replaces the previous record:
    // pointers to it dangle.
    static void Replace(PlayerData record);

    // The player record; nullptr until the first Load, never afterwards.
    static PlayerData* Data();
    // The last Load found a failed save and could restore nothing.
    static bool RejectedOnLoad();
    // The last Load did not find the newest save intact and restored another copy: the
    // player may have gone back in time and is to be told so once.
    static bool RestoredOnLoad();
    // When the copy RestoredOnLoad took was saved (UTC ticks); 0 when it does not say
    // (written by an older build) or nothing was restored.
    static int64_t RestoredSaveTime();
    static bool Dirty();
    // Seconds until FlushIfDirty saves a dirty record (0 when it would now); infinity when clean.
    static double SecondsUntilFlush();
    // The last Save did not reach the disk (a full or read-only data folder); the record
    // stays dirty, so FlushIfDirty tries again every DirtyWriteInterval.
    static bool WriteFailing();

private:
    static void LoadRecord(bool recover);
    static void TakeWriteOutcome();
};

}  // namespace Rimefold
