/*
 * Converts the player record to JSON text and back by walking a single field list with either a
 * writer or a reader. Because both directions take that walk, a key cannot be written under one
 * name and read under another. Writing fills an empty object and then serialises it, with values
 * going out as they stand. Reading parses the text first and visits the fields only once it has an
 * object.
 */
#include "data/player_data_json.h"

#include "platform/json.h"

namespace Rimefold {
namespace {

// Every field with its key, in declaration order: the one list both directions use.
template <typename Record, typename Visit>
void ForEachField(Record& d, Visit visit) {
    // Record is deduced as const when writing and as non-const when reading, so one body serves
    // both. A field declared in PlayerData but not visited here would be neither stored nor
    // restored.
    visit("coins", d.coins);
    visit("pendingCoins", d.pendingCoins);
    visit("noAds", d.noAds);
    visit("boosters", d.boosters);
    visit("bestScore", d.bestScore);
    visit("classicGames", d.classicGames);
    visit("savedClassic", d.savedClassic);
    visit("stars", d.stars);
    visit("levelsWon", d.levelsWon);
    visit("linesCleared", d.linesCleared);
    visit("bestChain", d.bestChain);
    visit("gemsCollected", d.gemsCollected);
    visit("iceBroken", d.iceBroken);
    visit("dailyDay", d.dailyDay);
    visit("dailyRow", d.dailyRow);
    visit("freeCoinsDay", d.freeCoinsDay);
    visit("freeCoinsUsed", d.freeCoinsUsed);
    visit("clockHighWater", d.clockHighWater);
    visit("ownedSkins", d.ownedSkins);
    visit("ownedBackdrops", d.ownedBackdrops);
    visit("skin", d.skin);
    visit("backdrop", d.backdrop);
    visit("language", d.language);
    visit("sound", d.sound);
    visit("music", d.music);
    visit("vibration", d.vibration);
    visit("tutorialDone", d.tutorialDone);
    visit("rated", d.rated);
    visit("gamesSinceInterstitial", d.gamesSinceInterstitial);
    visit("finishedGames", d.finishedGames);
    visit("classicScoreTotal", d.classicScoreTotal);
    visit("classicScoredGames", d.classicScoredGames);
    visit("dailyChallenges", d.dailyChallenges);
    visit("bestDailyScore", d.bestDailyScore);
    visit("dailyChallengeDay", d.dailyChallengeDay);
    visit("dailyChallengeBest", d.dailyChallengeBest);
    visit("savedDaily", d.savedDaily);
    visit("colorBlindMarks", d.colorBlindMarks);
    visit("reducedMotion", d.reducedMotion);
    visit("savedAt", d.savedAt);
    visit("boostersUsed", d.boostersUsed);
    visit("boardPlayer", d.boardPlayer);
    visit("boardName", d.boardName);
    visit("boardSharing", d.boardSharing);
    visit("boardQueue", d.boardQueue);
}

}  // namespace

std::string PlayerDataToJson(const PlayerData& d) {
    Json::Value v = Json::Value::object();
    ForEachField(d, Json::FieldWriter{v});
    return Json::Write(v);
}

std::optional<PlayerData> PlayerDataFromJson(std::string_view text, std::string* error) {
    const std::optional<Json::Value> v = Json::ParseObject(text, "the record is not a JSON object", error);
    if (!v) return std::nullopt;
    // Starts from the declared defaults, which matter where zero has a meaning: a record without
    // dailyChallengeDay must give -1, never played, and not day 0.
    PlayerData d;
    ForEachField(d, Json::FieldReader{*v});
    return d;
}

}  // namespace Rimefold
