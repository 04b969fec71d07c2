// rimefold-bot verify against the games it checks: a hundred bot games under the shipped
// rules, shared as codes, each verified to its score; tampered codes are refused.
#include "app/bot/verify_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "config/game_config.h"
#include "config/replay_rules.h"
#include "core/bot.h"
#include "core/daily_seed.h"

namespace Rimefold::BotApp {
namespace {

// Keeps the two streams apart, so that a failed check can print both.
struct Verdict {
    int status = 0;
    std::string out;
    std::string err;
};

Verdict Verify(const std::string& code, const Core::ReplayRules& rules) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunVerify(code, rules, out, err);
    return {status, out.str(), err.str()};
}

// A bot game played as the game screen plays one: the game's rules, its second chance.
std::unique_ptr<Core::Session> BotGame(uint64_t seed, const Core::ReplayRules& rules) {
    // The session is given pointers into the rules, so the caller's rules have to outlive the
    // game. The seed also starts the bot's own generator, which makes a game repeatable from its
    // seed alone.
    auto game = Core::Session::NewClassic(&rules.score, &rules.classic, seed);
    Core::Rng rng(seed);
    Core::Bot::Play(*game, rng, 0.5, 300);
    // A stuck game is thawed once, and the bot plays on with the same generator. If it gets stuck
    // again, the game stays that way.
    if (game->Outcome() == Core::Outcome::Stuck) {
        game->Thaw(rules.thawRows);
        Core::Bot::Play(*game, rng, 0.5, 400);
    }
    return game;
}

class VerifyRunTest : public ::testing::Test {
protected:
    const Core::ReplayRules rules = ReplayRulesOf(GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR));
};

TEST_F(VerifyRunTest, AgreesWithAHundredBotGames) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        const auto game = BotGame(seed, rules);
        const std::string code = Core::EncodeGameCode({*game->Log(), game->Score(), Core::RulesIdOf(rules)});
        const Verdict verdict = Verify(code, rules);
        ASSERT_EQ(verdict.status, 0) << seed << '\n' << verdict.out << verdict.err;
        // The comma closes the number, so a score of 120 is not found in "score 1205,".
        EXPECT_NE(verdict.out.find("score " + std::to_string(game->Score()) + ","), std::string::npos) << verdict.out;
        const std::string placed =
            std::to_string(game->Moves()) + (game->Moves() == 1 ? " piece placed" : " pieces placed");
        EXPECT_NE(verdict.out.find(placed), std::string::npos) << verdict.out;
        // Actions are counted apart from pieces, since a log can also hold boosters. The comma
        // before and the line end after keep 5 from matching 15.
        EXPECT_NE(verdict.out.find(", " + std::to_string(game->Log()->actions.size()) + " actions\n"), std::string::npos)
            << verdict.out;
    }
}

TEST_F(VerifyRunTest, SaysWhatIsWrongWithACode) {
    // The cases below expect this game to be over and to have used its second chance, so another
    // seed has to give a game that did both.
    const auto game = BotGame(42, rules);
    // The rules id is left at its default here, and the first case shows that such a code still
    // verifies.
    Core::SharedGame shared{*game->Log(), game->Score()};

    Core::SharedGame boasted = shared;
    boasted.score += 1000;
    Core::SharedGame cheated = shared;
    // Actions count from 0 and the message from 1, so the bad action at index 3 is reported as
    // move 4.
    cheated.log.actions[3] = cheated.log.actions[2];  // the slot just played, played again
    // The next three logs hold a daily seed and no actions. Day 739973 is 2026-12-24 and day
    // 730178 is 2000-02-29. With a score of 0 they verify; with 500 points claimed they are
    // refused.
    Core::SharedGame christmasEve{{Core::DailySeed(739973), {}}, 0};
    Core::SharedGame leapDay{{Core::DailySeed(730178), {}}, 0};
    Core::SharedGame emptyBoast{{Core::DailySeed(730178), {}}, 500};
    Core::SharedGame otherRules = shared;
    // Flipping one bit gives an id sure to differ from that of the rules in use.
    otherRules.rules = Core::RulesIdOf(rules) ^ 1u;
    Core::SharedGame sameRules = shared;
    sameRules.rules = Core::RulesIdOf(rules);
    Core::SharedGame boosted = shared;
    boosted.log.actions.insert(boosted.log.actions.begin(), {Core::ActionKind::Refresh, 0, 0, 0});

    struct Case {
        std::string code;
        int status;
        const char* says;
    };
    const std::string code = Core::EncodeGameCode(shared);
    // Status 0 is a game that holds, 1 a code that reads but whose game is refused, and 2 a text
    // that can't be read as a code. Each case looks for one phrase, so the leap day code is listed
    // twice.
    const Case cases[] = {
        {code, 0, "game over"},
        {Core::EncodeGameCode(boasted), 1, "claims"},
        {Core::EncodeGameCode(cheated), 1, "move 4 of"},
        {Core::EncodeGameCode(christmasEve), 0, "daily challenge of 2026-12-24"},
        {Core::EncodeGameCode(leapDay), 0, "play this seed"},
        {Core::EncodeGameCode(leapDay), 0, "2000-02-29"},
        {Core::EncodeGameCode(emptyBoast), 1, "claims 500 points without a single move"},
        {Core::EncodeGameCode(otherRules), 1, "made with other rules"},
        {Core::EncodeGameCode(sameRules), 0, "1 second chance"},
        {Core::EncodeGameCode(boosted), 1, "1 booster,"},
        {code.substr(0, code.size() / 2), 2, "damaged or incomplete"},
        {"a random line of text", 2, "not a Rimefold game code"},
    };
    for (const Case& c : cases) {
        const Verdict verdict = Verify(c.code, rules);
        EXPECT_EQ(verdict.status, c.status) << c.says << '\n' << verdict.out << verdict.err;
        // The streams are joined, so a case doesn't have to say which of them carries its phrase.
        EXPECT_NE((verdict.out + verdict.err).find(c.says), std::string::npos) << verdict.out << verdict.err;
    }
}

}  // namespace
}  // namespace Rimefold::BotApp
