// GameConfig: every tunable value of the game, with built-in defaults.
//
// The one instance is read on first use of I() from the resource "GameConfig"
// (GameConfig.json in the resource folder, platform/resource_folder.h), and
// never changes afterwards. A missing or unreadable asset logs an error and
// leaves the defaults, under which there are no levels, skins or backdrops:
// every caller must cope with Level, GetSkin and GetBackdrop giving nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ad_units.h"
#include "config/backdrop.h"
#include "config/block_skin.h"
#include "config/booster.h"
#include "config/booster_config.h"
#include "config/level_pack.h"
#include "core/classic_settings.h"
#include "core/level_def.h"
#include "core/score_rules.h"

namespace Rimefold {

struct GameConfig {
    Core::ScoreRules score;
    Core::ClassicSettings classic;
    int32_t classicPointsPerCoin = 100;
    int32_t classicMaxCoins = 150;
    LevelPack levels;
    int32_t levelCoins = 20;
    int32_t coinsPerStar = 10;
    int32_t replayCoins = 5;
    int32_t extraMoves = 5;
    int32_t thawRows = 3;
    int64_t secondChancePrice = 300;
    int32_t secondChancesPerGame = 1;
    BoosterConfig turn{true, 120, 3, 3, 5};
    BoosterConfig pick{true, 180, 3, 2, 9};
    BoosterConfig refresh{true, 150, 3, 2, 13};
    int32_t boostersPerAd = 1;
    int64_t startCoins = 300;
    std::vector<int64_t> dailyRewards = {50, 75, 100, 125, 150, 200, 500};
    int64_t freeCoinsAmount = 100;
    int32_t freeCoinsAdsPerDay = 5;
    bool doubleWithAd = true;
    std::vector<BlockSkin> skins;     // the first is the default every player owns
    std::vector<Backdrop> backdrops;  // the first is the default every player owns
    float dragLift = 260.0f;
    float trayScale = 0.55f;  // kept within 0.3 to 1 when read
    bool tutorial = true;
    bool enableAds = true;
    bool useBanner = true;
    int32_t interstitialFromGame = 3;
    int32_t interstitialEvery = 2;
    float interstitialCooldown = 90.0f;
    std::string admobAndroidAppId;
    std::string admobIosAppId;
    AdUnits admobAndroid;
    AdUnits admobIos;
    std::vector<std::string> testDeviceIds;
    std::string privacyPolicyUrl = "https://rimefold.example/privacy";
    std::string termsUrl = "https://rimefold.example/terms";
    std::string androidStoreUrl = "https://rimefold.example/android";
    std::string iosStoreUrl = "https://rimefold.example/ios";
    std::string supportEmail = "support@rimefold.example";
    // The daily board's address ("http://127.0.0.1:8787"); empty: the game stays offline
    // and shows nothing of the board.
    std::string boardAddress;

    int LevelCount() const { return static_cast<int>(levels.levels.size()); }
    // The level of that number, counted from 1; nullptr outside 1..LevelCount() and for a
    // level refused when the pack loaded (LevelPack::refused).
    const Core::LevelDef* Level(int number) const;
    // Coins for a won level: levelCoins + coinsPerStar x stars (clamped to 0..3) on a first win, else replayCoins.
    int64_t LevelReward(int stars, bool firstWin) const;
    // Coins for a Classic game: score / max(1, classicPointsPerCoin), within 0..classicMaxCoins.
    int64_t ClassicReward(int32_t score) const;
    const BoosterConfig& BoosterFor(Booster b) const;
    // The entry with exactly this id, else the first entry; nullptr when the list is empty.
    const BlockSkin* GetSkin(std::string_view id) const;
    const Backdrop* GetBackdrop(std::string_view id) const;

    // True when some id of u is not blank (empty or white space only).
    static bool HasAny(const AdUnits& u);

    // The configuration of this run; loaded on the first call.
    static const GameConfig& I();
    // Replaces the instance of I() (tests and tools that bring their own); references
    // taken from the previous instance dangle afterwards.
    static void Use(GameConfig config);
    // Reads GameConfig.json and the level pack it names from a resource folder.
    // Logs and falls back to the defaults (or to no levels) when they are missing or broken.
    static GameConfig LoadFrom(const std::filesystem::path& resourceFolder);
};

}  // namespace Rimefold
