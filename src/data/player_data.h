// PlayerData: the one persistent record of the player. Owned by SaveManager for
// the whole run (SaveManager::Data()); every other part changes it in place and
// then calls SaveManager::Save() or SaveManager::MarkDirty().
//
// The field order is the key order of the stored JSON text (data/player_data_json.h):
// do not reorder, rename or remove fields, or older saves stop reading back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Rimefold {

struct PlayerData {
    int64_t coins = 0;                  // spendable; never negative after loading
    int64_t pendingCoins = 0;           // earned but not yet collected (Wallet::ClaimPending)
    bool noAds = false;                 // no interstitials and no banner
    std::array<int32_t, 3> boosters{};  // stock indexed by Booster; never negative after loading
    int32_t bestScore = 0;
    int32_t classicGames = 0;
    std::string savedClassic;           // JSON text of the Classic game in progress; empty: none
    std::vector<int32_t> stars;         // entry i: best stars (1 to 3) of level i + 1
    int32_t levelsWon = 0;
    int64_t linesCleared = 0;
    int32_t bestChain = 0;
    int64_t gemsCollected = 0;
    int64_t iceBroken = 0;
    int64_t dailyDay = -1;              // local day number of the last daily reward; -1: never
    int32_t dailyRow = 0;
    int64_t freeCoinsDay = -1;          // local day number that freeCoinsUsed belongs to; -1: never
    int32_t freeCoinsUsed = 0;
    int64_t clockHighWater = 0;         // latest trusted UTC time, 100-ns ticks since 0001-01-01
    std::vector<std::string> ownedSkins;
    std::vector<std::string> ownedBackdrops;
    std::string skin;                   // always one of ownedSkins after loading (or empty)
    std::string backdrop;               // always one of ownedBackdrops after loading (or empty)
    std::string language;               // empty until the first start picks one
    bool sound = true;
    bool music = true;
    bool vibration = true;
    bool tutorialDone = false;
    bool rated = false;                 // kept for older and newer builds; nothing uses it
    int32_t gamesSinceInterstitial = 0;
    int32_t finishedGames = 0;
    // Added after the first release: older records lack these keys and read them as the
    // defaults, and older builds skip them.
    int64_t classicScoreTotal = 0;       // sum of the scores of the Classic games counted below
    int32_t classicScoredGames = 0;      // finished Classic games since scores were summed
    int32_t dailyChallenges = 0;         // finished daily challenge games
    int32_t bestDailyScore = 0;          // best score of any daily challenge
    int64_t dailyChallengeDay = -1;      // local day number that dailyChallengeBest belongs to; -1: never
    int32_t dailyChallengeBest = 0;      // best score of that day's challenge
    std::string savedDaily;              // the daily challenge in progress, as savedClassic; empty: none
    bool colorBlindMarks = false;        // a shape on every block tone
    bool reducedMotion = false;          // shakes, spins, confetti and slides shortened or dropped
    int64_t savedAt = 0;                 // UTC ticks of the save this record was last written by; 0: unknown
    std::array<int32_t, 3> boostersUsed{};  // per Booster, how many the player has used
    // The daily board. boardPlayer is the player's credential there: never logged or shown.
    std::string boardPlayer;              // 32 lower-case hex characters, made on first use; empty: none yet
    std::string boardName;                // the nickname the board shows; empty: none made yet
    int32_t boardSharing = 0;             // 0: not asked yet, 1: results go on the board, 2: they do not
    std::vector<std::string> boardQueue;  // daily game codes waiting to be acknowledged, oldest first

    // The level the player plays next: levels won + 1.
    int NextLevel() const { return static_cast<int>(stars.size()) + 1; }
    // Best stars of a won level; 0 for a level not won or a number below 1.
    int StarsOf(int level) const;
    int TotalStars() const;
};

}  // namespace Rimefold
