#include "data/save_manager.h"

#include <optional>

#include "config/game_config.h"
#include "data/player_data_json.h"
#include "data/save_envelope.h"
#include "data/save_repair.h"
#include "platform/clock.h"
#include "platform/log.h"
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
    bool dirty = false;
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

std::optional<PlayerData> Read(const std::string& raw) {
    if (raw.empty()) return std::nullopt;
    const std::optional<std::string> json = Envelope().TryDecode(raw);
    if (!json) return std::nullopt;
    std::string error;
    std::optional<PlayerData> data = PlayerDataFromJson(*json, &error);
    if (!data) Log::Warning("[Save] Unreadable save: " + error);
    return data;
}

PlayerData NewPlayer(const GameConfig& config) {
    PlayerData data;
    data.coins = config.startCoins;
    data.boosters = {config.turn.startCount, config.pick.startCount, config.refresh.startCount};
    return data;
}

}  // namespace

void SaveManager::UseStore(PrefsStore* store) {
    State& s = S();
    s.store = store;
    s.rejectedOnLoad = false;
    s.restoredOnLoad = false;
    s.dirty = false;
    s.lastWrite = State{}.lastWrite;
}

void SaveManager::UseSecret(std::string secret, std::string suffix) {
    if (secret.empty()) {
        S().envelope.reset();
        return;
    }
    S().envelope = std::make_unique<SaveEnvelope>(std::move(secret), suffix);
}

void SaveManager::Load() {
    State& s = S();
    s.rejectedOnLoad = false;
    s.restoredOnLoad = false;
    if (!s.store) Log::Error("[Save] No preference store is set; the player record will not be kept.");

    const std::string raw = Stored(Key);
    std::optional<PlayerData> data = Read(raw);

    if (!data && !raw.empty()) {
        Log::Warning("[Save] The save was edited, damaged or signed with another secret.");
        for (const std::string_view slot : {BrokenKey, BrokenLatestKey}) {
            std::optional<PlayerData> candidate = Read(Stored(slot));
            if (!candidate) continue;
            data = std::move(candidate);
            Store(slot, raw);
            s.restoredOnLoad = true;
            Log::Info("[Save] A previous save was valid again and has been restored.");
            break;
        }
        if (!s.restoredOnLoad) {
            Store(Stored(BrokenKey).empty() ? BrokenKey : BrokenLatestKey, raw);
            s.rejectedOnLoad = true;
        }
    }

    const GameConfig& config = GameConfig::I();
    const bool isNew = !data;
    s.data = std::make_unique<PlayerData>(isNew ? NewPlayer(config) : std::move(*data));
    Sanitize(*s.data, config);
    // A record that loaded normally is not written back; a restored or new one becomes the save.
    if (isNew || s.restoredOnLoad) Save();
}

void SaveManager::Save() {
    State& s = S();
    if (!s.data) return;
    Store(Key, Envelope().Encode(PlayerDataToJson(*s.data)));
    const bool written = s.store && s.store->Flush();
    // When the disk refused it, stay dirty so that the coalesced save tries again.
    s.dirty = !written;
    s.lastWrite = Clock::Current().RealTimeSeconds();
}

void SaveManager::MarkDirty() { S().dirty = true; }

void SaveManager::FlushIfDirty() {
    const State& s = S();
    if (s.dirty && Clock::Current().RealTimeSeconds() - s.lastWrite >= DirtyWriteInterval) Save();
}

void SaveManager::ResetAll() {
    State& s = S();
    if (s.store) {
        s.store->DeleteKey(Key);
        s.store->DeleteKey(BrokenKey);
        s.store->DeleteKey(BrokenLatestKey);
        s.store->Flush();
    }
    Load();
}

PlayerData* SaveManager::Data() { return S().data.get(); }
bool SaveManager::RejectedOnLoad() { return S().rejectedOnLoad; }
bool SaveManager::RestoredOnLoad() { return S().restoredOnLoad; }
bool SaveManager::Dirty() { return S().dirty; }

}  // namespace Rimefold
