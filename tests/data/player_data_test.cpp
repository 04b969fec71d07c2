/*
 * Checks the player's record as an object and as stored JSON text. Each test builds its own record
 * or text and shares no state with the others. PlayerDataToJson writes a record and
 * PlayerDataFromJson gives back an optional, empty when the text is refused. Reading keeps what it
 * can: an absent or wrong value falls back alone, while text that is no record fails as a whole.
 */
#include "data/player_data.h"

#include <gtest/gtest.h>

#include "config/session_state_json.h"
#include "data/player_data_json.h"

namespace Rimefold {
namespace {

TEST(PlayerDataTest, DerivedValuesFollowTheStars) {
    const PlayerData fresh;
    EXPECT_EQ(fresh.NextLevel(), 1);
    EXPECT_EQ(fresh.TotalStars(), 0);
    EXPECT_EQ(fresh.StarsOf(1), 0);

    PlayerData d;
    // The first entry belongs to level 1, so three entries make level 4 the next one, and the
    // total is 3 + 1 + 2 = 6.
    d.stars = {3, 1, 2};
    EXPECT_EQ(d.NextLevel(), 4);
    EXPECT_EQ(d.TotalStars(), 6);
    // Level 4 lies just past the list, and 0 and -5 lie before it; these must give 0 stars rather
    // than index outside the vector.
    const std::pair<int, int> cases[] = {{1, 3}, {2, 1}, {3, 2}, {4, 0}, {0, 0}, {-5, 0}};
    for (const auto& [level, stars] : cases) EXPECT_EQ(d.StarsOf(level), stars) << level;
}

TEST(PlayerDataJsonTest, ANewRecordIsWrittenInTheStoredForm) {
    // The whole text is compared, so a new key, another order or another default fails here until
    // the expected text follows. Day fields start at -1 because 0 is itself a valid day number.
    EXPECT_EQ(PlayerDataToJson(PlayerData{}),
              R"({"coins":0,"pendingCoins":0,"noAds":false,"boosters":[0,0,0],"bestScore":0,"classicGames":0,)"
              R"("savedClassic":"","stars":[],"levelsWon":0,"linesCleared":0,"bestChain":0,"gemsCollected":0,)"
              R"("iceBroken":0,"dailyDay":-1,"dailyRow":0,"freeCoinsDay":-1,"freeCoinsUsed":0,"clockHighWater":0,)"
              R"("ownedSkins":[],"ownedBackdrops":[],"skin":"","backdrop":"","language":"","sound":true,)"
              R"("music":true,"vibration":true,"tutorialDone":false,"rated":false,"gamesSinceInterstitial":0,)"
              R"("finishedGames":0,"classicScoreTotal":0,"classicScoredGames":0,"dailyChallenges":0,)"
              R"("bestDailyScore":0,"dailyChallengeDay":-1,"dailyChallengeBest":0,"savedDaily":"",)"
              R"("colorBlindMarks":false,)"
              R"("reducedMotion":false,"savedAt":0,"boostersUsed":[0,0,0],)"
              R"("boardPlayer":"","boardName":"","boardSharing":0,"boardQueue":[]})");
}

// Records of the first release lack the later keys: they read with those at their defaults,
// and everything the record had comes through.
TEST(PlayerDataJsonTest, ARecordOfTheFirstReleaseReadsWithTheLaterFieldsAtTheirDefaults) {
    const auto d = PlayerDataFromJson(
        R"({"coins":5,"pendingCoins":0,"noAds":false,"boosters":[1,0,0],"bestScore":900,"classicGames":3,)"
        R"("savedClassic":"","stars":[2],"levelsWon":1,"linesCleared":40,"bestChain":3,"gemsCollected":0,)"
        R"("iceBroken":0,"dailyDay":-1,"dailyRow":0,"freeCoinsDay":-1,"freeCoinsUsed":0,"clockHighWater":0,)"
        R"("ownedSkins":["frost"],"ownedBackdrops":["glacier"],"skin":"frost","backdrop":"glacier",)"
        R"("language":"de","sound":true,"music":false,"vibration":true,"tutorialDone":true,"rated":false,)"
        R"("gamesSinceInterstitial":0,"finishedGames":4})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bestScore, 900);
    EXPECT_EQ(d->language, "de");
    // A fresh record has music on, so false can only have come from the text.
    EXPECT_FALSE(d->music);
    EXPECT_EQ(d->classicScoredGames, 0);
    // A default of 0 would name a real day, so the absent key has to read as -1.
    EXPECT_EQ(d->dailyChallengeDay, -1);
    EXPECT_FALSE(d->colorBlindMarks);
    EXPECT_FALSE(d->reducedMotion);
}

TEST(PlayerDataJsonTest, EveryFieldRoundTrips) {
    // The values set here differ from a fresh record's, so a key that is written but not read back
    // returns to its default and changes the second text. Which keys are written at all is held by
    // the exact text above.
    PlayerData d;
    // Like classicScoreTotal and clockHighWater below, this is above 4,294,967,295, so a step
    // through 32 bits would change it.
    d.coins = 9'000'000'000;
    d.pendingCoins = 40;
    d.noAds = true;
    d.boosters = {1, 2, 3};
    d.bestScore = 12345;
    d.classicGames = 7;
    d.stars = {3, 2};
    d.levelsWon = 2;
    d.linesCleared = 99;
    d.bestChain = 6;
    d.gemsCollected = 5;
    d.iceBroken = 4;
    d.dailyDay = 738'000;
    d.dailyRow = 3;
    d.freeCoinsDay = 738'001;
    d.freeCoinsUsed = 2;
    d.clockHighWater = 638'000'000'000'000'000;
    d.ownedSkins = {"frost", "ember"};
    d.ownedBackdrops = {"glacier"};
    d.skin = "ember";
    d.backdrop = "glacier";
    d.language = "tr";
    d.sound = false;
    d.music = false;
    d.vibration = false;
    d.tutorialDone = true;
    d.rated = true;
    d.gamesSinceInterstitial = 1;
    d.finishedGames = 11;
    d.classicScoreTotal = 5'000'000'000;
    d.classicScoredGames = 6;
    d.dailyChallenges = 2;
    d.bestDailyScore = 777;
    d.dailyChallengeDay = 739'973;
    d.dailyChallengeBest = 555;
    d.savedDaily = R"({"mode":0})";
    d.colorBlindMarks = true;
    d.reducedMotion = true;
    const std::string text = PlayerDataToJson(d);
    const auto back = PlayerDataFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(PlayerDataToJson(*back), text);
}

TEST(PlayerDataJsonTest, ASavedGameSurvivesCharacterForCharacter) {
    Core::SessionState game;
    game.layout = std::string(64, '.');
    game.layout[3] = 'a';
    game.tones = std::vector<int32_t>(64, 2);
    // Past the signed 64-bit range and too long for a double to hold exactly, so the digits
    // survive only as text.
    game.rng = "12345678901234567890";
    game.tray = {Core::PieceState{"L4", 1, -1, 0}, std::nullopt, std::nullopt};
    PlayerData d;
    d.savedClassic = SessionStateToJson(game);

    const std::string text = PlayerDataToJson(d);
    // Stored as an escaped string, not as a nested object.
    EXPECT_NE(text.find(R"("savedClassic":"{\"mode\":0,)"), std::string::npos);
    const auto back = PlayerDataFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->savedClassic, d.savedClassic);
}

TEST(PlayerDataJsonTest, ReadingIsTolerant) {
    const auto d = PlayerDataFromJson(
        R"({"finishedGames":4,"coins":"many","boosters":[5,6],"stars":[3,"x",2],"extra":{"a":1},"skin":"B"})");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->music);  // missing: the constructor's default
    EXPECT_EQ(d->finishedGames, 4);
    EXPECT_EQ(d->coins, 0);
    // Two entries where three belong reject the whole array: the result is not {5, 6, 0}.
    EXPECT_EQ(d->boosters, (std::array<int32_t, 3>{0, 0, 0}));
    // The bad entry becomes 0 instead of being dropped, because position is the level number;
    // without it, level 3's two stars would move to level 2.
    EXPECT_EQ(d->stars, (std::vector<int32_t>{3, 0, 2}));
    EXPECT_EQ(d->skin, "B");
    EXPECT_EQ(d->dailyDay, -1);
    // The unknown key is gone once the record is written again.
    EXPECT_EQ(PlayerDataToJson(*d).find("extra"), std::string::npos);
}

TEST(PlayerDataJsonTest, TextThatIsNotARecordIsRefusedWithTheParsersMessage) {
    std::string error;
    // The text breaks off inside a word. Tolerance begins only once the text parses, so the
    // readable 12 coins are not salvaged.
    EXPECT_FALSE(PlayerDataFromJson(R"({"coins":12,"sound":tru)", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    // Valid JSON, but an array instead of an object.
    EXPECT_FALSE(PlayerDataFromJson("[]", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Rimefold
