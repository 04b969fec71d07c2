/*
 * Turns JSON text into a configuration or a level pack, and a pack back into text. Parsing comes
 * first and is the only step that makes a call return nothing; after it, small readers fill a
 * default-built object key by key, so what the text leaves out stays as it was. The configuration
 * then passes through KeepInRange, and complaints about types are listed ahead of those about
 * ranges. Packs take no such step here: their levels come back neither clamped nor validated.
 */
#include "config/game_config_json.h"

#include <algorithm>

#include "config/config_ranges.h"
#include "config/record_json.h"

namespace Rimefold {
namespace {

// Writes over b as it stands, so one reader serves boosters whose defaults differ: without a
// "price" key, turn keeps 120 and pick 180.
void ReadBooster(const Json::Value& v, BoosterConfig& b) {
    Json::Read(v, "enabled", b.enabled);
    Json::Read(v, "price", b.price);
    Json::Read(v, "packSize", b.packSize);
    Json::Read(v, "startCount", b.startCount);
    Json::Read(v, "unlockLevel", b.unlockLevel);
}

void ReadColor(const Json::Value& v, Rgba& c) {
    Json::Read(v, "r", c.r);
    Json::Read(v, "g", c.g);
    Json::Read(v, "b", c.b);
    Json::Read(v, "a", c.a);
}

void ReadSkin(const Json::Value& v, BlockSkin& s) {
    Json::Read(v, "id", s.id);
    Json::Read(v, "nameKey", s.nameKey);
    Json::Read(v, "price", s.price);
    // The number of pictures is not checked here; BlockSkin::Block clamps the tone to whatever
    // length the list has.
    Json::Read(v, "blocks", s.blocks);
    Json::Read(v, "preview", s.preview);
}

void ReadBackdrop(const Json::Value& v, Backdrop& b) {
    Json::Read(v, "id", b.id);
    Json::Read(v, "nameKey", b.nameKey);
    Json::Read(v, "price", b.price);
    Json::Read(v, "background", b.background);
    Json::Read(v, "preview", b.preview);
    Json::ReadObject(v, "ink", b.ink, ReadColor);
}

void ReadAdUnits(const Json::Value& v, AdUnits& u) {
    Json::Read(v, "banner", u.banner);
    Json::Read(v, "interstitial", u.interstitial);
    Json::Read(v, "rewarded", u.rewarded);
}

void ReadPack(const Json::Value& v, LevelPack& pack) {
    Json::ReadObjectList(v, "levels", pack.levels, RecordJson::ReadLevel);
}

}  // namespace

std::optional<GameConfigText> GameConfigFromJson(std::string_view text, std::string* error) {
    const std::optional<Json::Value> parsed = Json::ParseObject(text, "the configuration must be a JSON object", error);
    if (!parsed) return std::nullopt;
    const Json::Value& v = *parsed;
    GameConfigText result;
    // Created before the first read and asked for its lines after the last; the reads are not
    // handed it, so keep this order.
    const Json::Problems problems;
    GameConfig& c = result.config;
    Json::ReadObject(v, "score", c.score, RecordJson::ReadScoreRules);
    Json::ReadObject(v, "classic", c.classic, RecordJson::ReadClassic);
    Json::Read(v, "classicPointsPerCoin", c.classicPointsPerCoin);
    Json::Read(v, "classicMaxCoins", c.classicMaxCoins);
    // "levels" either names the pack asset or holds the pack itself.
    if (const auto levels = v.find("levels"); levels != v.end() && levels->is_string()) {
        // Only the name is stored and c.levels stays empty: for "Levels/pack" the caller still has
        // to load that asset and parse it with LevelPackFromJson.
        Json::Read(v, "levels", result.levelPackName);
    } else {
        // A missing key comes this way too, which leaves both the pack and levelPackName empty.
        Json::ReadObject(v, "levels", c.levels, ReadPack);
    }
    Json::Read(v, "levelCoins", c.levelCoins);
    Json::Read(v, "coinsPerStar", c.coinsPerStar);
    Json::Read(v, "replayCoins", c.replayCoins);
    Json::Read(v, "extraMoves", c.extraMoves);
    Json::Read(v, "thawRows", c.thawRows);
    Json::Read(v, "secondChancePrice", c.secondChancePrice);
    Json::Read(v, "secondChancesPerGame", c.secondChancesPerGame);
    Json::ReadObject(v, "turn", c.turn, ReadBooster);
    Json::ReadObject(v, "pick", c.pick, ReadBooster);
    Json::ReadObject(v, "refresh", c.refresh, ReadBooster);
    Json::Read(v, "boostersPerAd", c.boostersPerAd);
    Json::Read(v, "startCoins", c.startCoins);
    Json::Read(v, "dailyRewards", c.dailyRewards);
    Json::Read(v, "freeCoinsAmount", c.freeCoinsAmount);
    Json::Read(v, "freeCoinsAdsPerDay", c.freeCoinsAdsPerDay);
    Json::Read(v, "doubleWithAd", c.doubleWithAd);
    Json::ReadObjectList(v, "skins", c.skins, ReadSkin);
    Json::ReadObjectList(v, "backdrops", c.backdrops, ReadBackdrop);
    Json::Read(v, "dragLift", c.dragLift);
    Json::Read(v, "trayScale", c.trayScale);
    Json::Read(v, "tutorial", c.tutorial);
    Json::Read(v, "enableAds", c.enableAds);
    Json::Read(v, "useBanner", c.useBanner);
    Json::Read(v, "interstitialFromGame", c.interstitialFromGame);
    Json::Read(v, "interstitialEvery", c.interstitialEvery);
    Json::Read(v, "interstitialCooldown", c.interstitialCooldown);
    Json::Read(v, "admobAndroidAppId", c.admobAndroidAppId);
    Json::Read(v, "admobIosAppId", c.admobIosAppId);
    Json::ReadObject(v, "admobAndroid", c.admobAndroid, ReadAdUnits);
    Json::ReadObject(v, "admobIos", c.admobIos, ReadAdUnits);
    Json::Read(v, "testDeviceIds", c.testDeviceIds);
    Json::Read(v, "privacyPolicyUrl", c.privacyPolicyUrl);
    Json::Read(v, "termsUrl", c.termsUrl);
    Json::Read(v, "androidStoreUrl", c.androidStoreUrl);
    Json::Read(v, "iosStoreUrl", c.iosStoreUrl);
    Json::Read(v, "supportEmail", c.supportEmail);
    Json::Read(v, "boardAddress", c.boardAddress);
    result.problems = problems.Lines();
    // Added before the range lines join the list, because those already say what happens instead.
    for (std::string& line : result.problems) line += "; the default is kept";
    // Runs after the last read, on defaults and read values alike: an empty JSON object still
    // yields the lines about empty skins and backdrops. It does not visit c.levels; levels have an
    // overload of their own.
    std::vector<std::string> ranges = KeepInRange(c);
    result.problems.insert(result.problems.end(), ranges.begin(), ranges.end());
    return result;
}

std::optional<LevelPack> LevelPackFromJson(std::string_view text, std::string* error,
                                           std::vector<std::string>* problems) {
    const std::optional<Json::Value> parsed = Json::ParseObject(text, "a level pack must be a JSON object", error);
    if (!parsed) return std::nullopt;
    LevelPack pack;
    const Json::Problems noted;
    ReadPack(*parsed, pack);
    // The lines are added after whatever the caller's list already holds; with a null pointer they
    // are dropped and the pack is the same.
    if (problems != nullptr) {
        for (const std::string& line : noted.Lines()) problems->push_back(line + "; the default is kept");
    }
    return pack;
}

std::string LevelPackToJson(const LevelPack& pack) {
    // Made an array from the start, so an empty pack is written as [] and not as null. The refused
    // numbers are not written.
    Json::Value levels = Json::Value::array();
    for (const Core::LevelDef& level : pack.levels) levels.push_back(RecordJson::WriteLevel(level));
    Json::Value object = Json::Value::object();
    object["levels"] = std::move(levels);
    return Json::Write(object);
}

}  // namespace Rimefold
