#include "data/player_data_json.h"

#include "platform/json.h"

namespace Rimefold {

std::string PlayerDataToJson(const PlayerData& d) {
    Json::Value v = Json::Value::object();
    v["coins"] = d.coins;
    v["pendingCoins"] = d.pendingCoins;
    v["noAds"] = d.noAds;
    v["boosters"] = d.boosters;
    v["bestScore"] = d.bestScore;
    v["classicGames"] = d.classicGames;
    v["savedClassic"] = d.savedClassic;
    v["stars"] = d.stars;
    v["levelsWon"] = d.levelsWon;
    v["linesCleared"] = d.linesCleared;
    v["bestChain"] = d.bestChain;
    v["gemsCollected"] = d.gemsCollected;
    v["iceBroken"] = d.iceBroken;
    v["dailyDay"] = d.dailyDay;
    v["dailyRow"] = d.dailyRow;
    v["freeCoinsDay"] = d.freeCoinsDay;
    v["freeCoinsUsed"] = d.freeCoinsUsed;
    v["clockHighWater"] = d.clockHighWater;
    v["ownedSkins"] = d.ownedSkins;
    v["ownedBackdrops"] = d.ownedBackdrops;
    v["skin"] = d.skin;
    v["backdrop"] = d.backdrop;
    v["language"] = d.language;
    v["sound"] = d.sound;
    v["music"] = d.music;
    v["vibration"] = d.vibration;
    v["tutorialDone"] = d.tutorialDone;
    v["rated"] = d.rated;
    v["gamesSinceInterstitial"] = d.gamesSinceInterstitial;
    v["finishedGames"] = d.finishedGames;
    return Json::Write(v);
}

std::optional<PlayerData> PlayerDataFromJson(std::string_view text, std::string* error) {
    const std::optional<Json::Value> parsed = Json::Parse(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error != nullptr) *error = "the record is not a JSON object";
        return std::nullopt;
    }
    const Json::Value& v = *parsed;
    PlayerData d;
    Json::Read(v, "coins", d.coins);
    Json::Read(v, "pendingCoins", d.pendingCoins);
    Json::Read(v, "noAds", d.noAds);
    Json::Read(v, "boosters", d.boosters);
    Json::Read(v, "bestScore", d.bestScore);
    Json::Read(v, "classicGames", d.classicGames);
    Json::Read(v, "savedClassic", d.savedClassic);
    Json::Read(v, "stars", d.stars);
    Json::Read(v, "levelsWon", d.levelsWon);
    Json::Read(v, "linesCleared", d.linesCleared);
    Json::Read(v, "bestChain", d.bestChain);
    Json::Read(v, "gemsCollected", d.gemsCollected);
    Json::Read(v, "iceBroken", d.iceBroken);
    Json::Read(v, "dailyDay", d.dailyDay);
    Json::Read(v, "dailyRow", d.dailyRow);
    Json::Read(v, "freeCoinsDay", d.freeCoinsDay);
    Json::Read(v, "freeCoinsUsed", d.freeCoinsUsed);
    Json::Read(v, "clockHighWater", d.clockHighWater);
    Json::Read(v, "ownedSkins", d.ownedSkins);
    Json::Read(v, "ownedBackdrops", d.ownedBackdrops);
    Json::Read(v, "skin", d.skin);
    Json::Read(v, "backdrop", d.backdrop);
    Json::Read(v, "language", d.language);
    Json::Read(v, "sound", d.sound);
    Json::Read(v, "music", d.music);
    Json::Read(v, "vibration", d.vibration);
    Json::Read(v, "tutorialDone", d.tutorialDone);
    Json::Read(v, "rated", d.rated);
    Json::Read(v, "gamesSinceInterstitial", d.gamesSinceInterstitial);
    Json::Read(v, "finishedGames", d.finishedGames);
    return d;
}

}  // namespace Rimefold
