#include "data/save_manager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "config/game_config.h"
#include "data/player_data_json.h"
#include "data/save_envelope.h"
#include "data/save_repair.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/motion_preference.h"
#include "platform/prefs_store.h"

#if !defined(RIMEFOLD_SAVE_SECRET) || !defined(RIMEFOLD_SAVE_SUFFIX)
#error "RIMEFOLD_SAVE_SECRET and RIMEFOLD_SAVE_SUFFIX come from the build settings"
#endif

namespace Rimefold {
namespace {

struct State {
    PrefsStore* store = nullptr;
    std::unique_ptr<SaveEnvelope> envelope;
    std::unique_ptr<PlayerData> data;
    bool rejectedOnLoad = false;
    bool restoredOnLoad = false;
    int64_t restoredSavedAt = 0;
    // The newest save was found whole elsewhere than under Key: it is written back there.
    bool restoredFromNewest = false;
    bool dirty = false;
    bool writeFailing = false;
    // Seconds of real time; the start value lets the first coalesced save happen at once.
    double lastWrite = -100.0;
};

State& S() {
    static State state;
    return state;
}

const SaveEnvelope& Envelope() {
    if (!S().envelope) S().envelope = std::make_unique<SaveEnvelope>(RIMEFOLD_SAVE_SECRET, RIMEFOLD_SAVE_SUFFIX);
    return *S().envelope;
}

std::string Stored(std::string_view key) { return S().store ? S().store->GetString(key) : std::string(); }

void Store(std::string_view key, std::string text) {
    if (S().store) S().store->SetString(key, std::move(text));
}

std::optional<PlayerData> FromJson(const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    std::string error;
    std::optional<PlayerData> data = PlayerDataFromJson(*json, &error);
    if (!data) Log::Warning("[Save] Unreadable save: " + error);
    return data;
}

std::optional<PlayerData> Read(const std::string& raw) {
    if (raw.empty()) return std::nullopt;
    return FromJson(Envelope().TryDecode(raw));
}

bool IsSlot(std::string_view key) {
    return key == SaveManager::Key || key == SaveManager::BrokenKey || key == SaveManager::BrokenLatestKey;
}

// A store with keys in it, or one whose file was damaged, had a save: finding none
// there is a loss to report, not a first start.
bool SaveExpected() {
    const PrefsStore* store = S().store;
    return store && (!store->Keys().empty() || store->FoundDamage());
}

// The failed current text goes to the first fallback slot while it is empty, else to the second.
void SetAside(const std::string& raw) {
    if (raw.empty()) return;
    Store(Stored(SaveManager::BrokenKey).empty() ? SaveManager::BrokenKey : SaveManager::BrokenLatestKey, raw);
}

// A copy found where the newest one should have been: the player goes back to it,
// so the load says so (RestoredOnLoad, and the time it was saved for the notice).
std::optional<PlayerData> Restore(std::optional<PlayerData> copy) {
    S().restoredOnLoad = true;
    S().restoredSavedAt = copy->savedAt;
    return copy;
}

// The newest valid copy of the record, when the newest file's text under Key
// (failed, empty when it had none) did not read: first what the newest file
// itself still proves (another copy of Key, a key whose name was damaged), then
// the generation before the last write, then the fallback slots. Sets the load flags.
std::optional<PlayerData> Recover(const std::string& failed) {
    State& s = S();
    // The newest save itself, when one bit of it flipped: nothing older comes back.
    if (std::optional<PlayerData> mended = FromJson(Envelope().TryDecodeMendingOneBit(failed))) {
        Log::Warning("[Save] One damaged bit of the save was found and mended.");
        s.restoredFromNewest = true;
        return mended;
    }
    if (s.store) {
        for (const std::string& copy : s.store->RepeatedStrings(SaveManager::Key)) {
            std::optional<PlayerData> repeated = Read(copy);
            if (!repeated) continue;
            // The newest file's own copy: nothing older came back.
            SetAside(failed);
            Log::Warning("[Save] The damaged store file held the save twice; the copy that proves itself is kept.");
            s.restoredFromNewest = true;
            return repeated;
        }
        for (const std::string& key : s.store->Keys()) {
            if (IsSlot(key)) continue;
            std::optional<PlayerData> stray = Read(s.store->GetString(key));
            if (!stray) continue;
            // Under a damaged name in the newest file it is the newest save; from the previous one, older.
            const bool older = s.store->TakenFromPrevious(key);
            s.store->DeleteKey(key);
            SetAside(failed);
            Log::Warning("[Save] The save was found under the damaged key \"" + key + "\" and has been restored.");
            if (!older) {
                s.restoredFromNewest = true;
                return stray;
            }
            return Restore(std::move(stray));
        }
        const std::string previous = s.store->PreviousString(SaveManager::Key);
        if (previous != failed) {
            if (std::optional<PlayerData> earlier = Read(previous)) {
                SetAside(failed);
                Log::Warning("[Save] The save as it was before the last write has been restored.");
                return Restore(std::move(earlier));
            }
        }
    }
    for (const std::string_view slot : {SaveManager::BrokenKey, SaveManager::BrokenLatestKey}) {
        std::optional<PlayerData> candidate = Read(Stored(slot));
        if (!candidate) continue;
        if (!failed.empty()) Store(slot, failed);
        Log::Info("[Save] A previous save was valid again and has been restored.");
        return Restore(std::move(candidate));
    }
    SetAside(failed);
    s.rejectedOnLoad = true;
    if (failed.empty()) Log::Warning("[Save] No readable copy of the save was found; a new player starts.");
    return std::nullopt;
}

PlayerData NewPlayer(const GameConfig& config) {
    PlayerData data;
    data.coins = config.startCoins;
    data.boosters = {config.turn.startCount, config.pick.startCount, config.refresh.startCount};
    // A device set to keep motion down gets reduced motion from the first start on.
    data.reducedMotion = MotionPreference::SystemPrefersReduced();
    return data;
}

}  // namespace

void SaveManager::UseStore(PrefsStore* store) {
    State& s = S();
    s.store = store;
    s.rejectedOnLoad = false;
    s.restoredOnLoad = false;
    s.dirty = false;
    s.writeFailing = false;
    s.lastWrite = State{}.lastWrite;
}

void SaveManager::UseSecret(std::string secret, std::string_view suffix) {
    if (secret.empty()) {
        S().envelope.reset();
        return;
    }
    S().envelope = std::make_unique<SaveEnvelope>(std::move(secret), suffix);
}

void SaveManager::Load() { LoadRecord(true); }

void SaveManager::LoadRecord(bool recover) {
    State& s = S();
    s.rejectedOnLoad = false;
    s.restoredOnLoad = false;
    s.restoredSavedAt = 0;
    s.restoredFromNewest = false;
    if (!s.store) Log::Error("[Save] No preference store is set; the player record will not be kept.");

    // A text the store took from its previous generation is not the newest save, even when it reads.
    const bool fromPreviousFile = s.store && s.store->TakenFromPrevious(Key);
    const std::string raw = fromPreviousFile ? std::string() : Stored(Key);
    std::optional<PlayerData> data = Read(raw);

    if (!data && recover) {
        if (!raw.empty()) {
            Log::Warning("[Save] The save was edited, damaged or signed with another secret.");
            data = Recover(raw);
        } else if (fromPreviousFile) {
            Log::Warning("[Save] The newest store file lost the save; looking for the newest copy.");
            data = Recover(raw);
        } else if (SaveExpected()) {
            Log::Warning("[Save] The store was used before but holds no save; looking for a copy.");
            data = Recover(raw);
        }
    }

    const GameConfig& config = GameConfig::I();
    const bool isNew = !data;
    s.data = std::make_unique<PlayerData>(isNew ? NewPlayer(config) : std::move(*data));
    Sanitize(*s.data, config);
    const size_t won = s.data->stars.size();
    // Without any pack the configuration has said so already.
    if (config.LevelCount() > 0 && won > static_cast<size_t>(config.LevelCount())) {
        Log::Warning("[Progress] The player has won " + std::to_string(won) + " levels but the level pack holds " +
                     std::to_string(config.LevelCount()) + "; the stars are kept for when the levels return.");
    }
    // A record that loaded normally is not written back; a restored or new one becomes the save, and so
    // does one read from a damaged file (set aside by the store), so that the next start finds it whole.
    if (isNew || s.restoredOnLoad || s.restoredFromNewest || (s.store && s.store->FoundDamage())) Save();
}

void SaveManager::Save() {
    State& s = S();
    if (!s.data) return;
    s.data->savedAt = Clock::Current().UtcNowTicks();
    Store(Key, Envelope().Encode(PlayerDataToJson(*s.data)));
    s.lastWrite = Clock::Current().RealTimeSeconds();
    if (!s.store) {
        s.dirty = true;
        s.writeFailing = true;
        return;
    }
    s.dirty = false;
    s.store->FlushInBackground();
    TakeWriteOutcome();
}

void SaveManager::SaveAndWait() {
    Save();
    if (!S().store) return;
    S().store->WaitForFlushes();
    TakeWriteOutcome();
}

void SaveManager::MarkDirty() { S().dirty = true; }

void SaveManager::FlushIfDirty() {
    TakeWriteOutcome();
    const State& s = S();
    if (s.dirty && Clock::Current().RealTimeSeconds() - s.lastWrite >= DirtyWriteInterval) Save();
}

void SaveManager::TakeWriteOutcome() {
    State& s = S();
    const std::optional<bool> written = s.store ? s.store->TakeFlushOutcome() : std::nullopt;
    if (!written) return;
    s.writeFailing = !*written;
    // When the disk refused it, dirty again so that the coalesced save tries again.
    if (!*written) s.dirty = true;
}

void SaveManager::ResetAll() {
    State& s = S();
    if (s.store) {
        s.store->DeleteKey(Key);
        s.store->DeleteKey(BrokenKey);
        s.store->DeleteKey(BrokenLatestKey);
        s.store->Flush();
    }
    // The player asked for a new start: no copy of the old record is looked for.
    LoadRecord(false);
}

std::string SaveManager::WriteTransferCode() {
    const State& s = S();
    return s.data ? TransferCode::Write(*s.data, Envelope()) : std::string();
}

TransferCode::Reading SaveManager::ReadTransferCode(std::string_view text) {
    TransferCode::Reading reading = TransferCode::Read(text, Envelope());
    if (reading.record) Sanitize(*reading.record, GameConfig::I());
    return reading;
}

void SaveManager::Replace(PlayerData record) {
    State& s = S();
    s.data = std::make_unique<PlayerData>(std::move(record));
    s.rejectedOnLoad = false;
    s.restoredOnLoad = false;
    Log::Info("[Save] The record of a transfer code has replaced the player's record.");
    Save();
}

PlayerData* SaveManager::Data() { return S().data.get(); }
bool SaveManager::RejectedOnLoad() { return S().rejectedOnLoad; }
bool SaveManager::RestoredOnLoad() { return S().restoredOnLoad; }
int64_t SaveManager::RestoredSaveTime() { return S().restoredSavedAt; }
bool SaveManager::Dirty() { return S().dirty; }
double SaveManager::SecondsUntilFlush() {
    const State& s = S();
    if (!s.dirty) return std::numeric_limits<double>::infinity();
    return std::max(0.0, s.lastWrite + DirtyWriteInterval - Clock::Current().RealTimeSeconds());
}

bool SaveManager::WriteFailing() { return S().writeFailing; }

}  // namespace Rimefold
