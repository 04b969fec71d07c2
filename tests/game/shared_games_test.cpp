// Games beyond the player's own: the daily challenge that deals the same trays to every
// player all day, codes of finished games that replay to their score on the board, and
// codes pasted from the clipboard.
#include <gtest/gtest.h>

#include <sstream>

#include "app/bot/verify_run.h"
#include "config/replay_rules.h"
#include "core/bot.h"
#include "core/daily_seed.h"
#include "core/game_code.h"
#include "core/replay.h"
#include "data/game_clock.h"
#include "engine/label.h"
#include "game/shared_games.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "game_fixture.h"
#include "screens/challenge_texts.h"
#include "screens/navigator.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "screens/statistics_popup.h"
#include "testing/hand_clock.h"
#include "ui/confirm_popup.h"
#include "ui/toast.h"

namespace Rimefold {
namespace {

// The tray as text: each slot's shape and tone.
std::string TrayText(const Core::Session& session) {
    std::string text;
    for (const std::optional<Core::Piece>& piece : session.Tray()) {
        text += piece ? piece->Shape->Id + "/" + std::to_string(piece->Tone) + " " : std::string("- ");
    }
    return text;
}

class SharedGamesTest : public GameSceneTest {
protected:
    SharedGamesTest() { Clock::Install(&clock_); }
    ~SharedGamesTest() override {
        Close();
        Clock::Install(nullptr);
    }

    // What a game of the player's own would change in the record.
    std::string OwnRecord() {
        const PlayerData& d = Data();
        return d.savedClassic + "|" + d.savedDaily + "|" + std::to_string(d.classicGames) + "|" +
               std::to_string(d.bestScore) + "|" + std::to_string(d.linesCleared) + "|" + std::to_string(d.bestChain) +
               "|" + std::to_string(d.coins) + "|" + std::to_string(d.pendingCoins) + "|" +
               std::to_string(d.boosters[0] + d.boosters[1] * 1000 + d.boosters[2] * 1000000) + "|" +
               std::to_string(d.tutorialDone);
    }

    Core::ReplayRules Rules() const { return ReplayRulesOf(config_); }

    // A game of `seed` that the bot has played `moves` moves into, still going, as stored.
    std::string GameInProgress(uint64_t seed, int32_t moves) {
        auto session = Core::StartReplay({seed, {}}, Rules());
        Core::Rng rng(seed);
        Core::Bot::Play(*session, rng, 1.0, moves);
        EXPECT_EQ(session->Outcome(), Core::Outcome::Playing);
        return SessionStateToJson(session->ToState());
    }

    // The bot plays the game on screen to its end through real drags; the second chance is declined.
    void PlayToTheEnd() {
        Core::Rng rng(3);
        for (int i = 0; i < 2000 && Session().Outcome() == Core::Outcome::Playing; ++i) {
            Core::BotMove move;
            if (!Core::Bot::Choose(Session(), rng, move, 0.0)) break;
            DragPiece(move.slot, move.row, move.col);
            Run(0.8f);
        }
        Run(1.0f);
        if (auto* chance = scene_.ui->Get<SecondChancePopup>(); chance->IsOpen()) {
            ASSERT_TRUE(TapButton(chance->giveUpButton));
        }
        Run(2.0f);
        ASSERT_TRUE(scene_.ui->Get<ResultPopup>()->IsOpen());
    }

    // A short game of seed 77 by the bot, with a tray refreshed after its twelfth move.
    Core::SharedGame BotGame() const {
        auto played = Core::StartReplay({77, {}}, Rules());
        Core::Rng rng(77);
        Core::Bot::Play(*played, rng, 1.0, 12);
        played->RefreshTray();
        Core::Bot::Play(*played, rng, 1.0, 20);
        return {*played->Log(), played->Score()};
    }

    HomeScreen* Home() { return scene_.ui->Screen<HomeScreen>(); }
    std::string ToastText() { return scene_.ui->toast->label->text; }

private:
    // A fixed date (in 2024), so the daily seed, and with it how long the bot's games last, is
    // the same whatever day the suite runs on.
    Testing::HandClock clock_{739'000 * Ticks::PerDay + 10 * Ticks::PerHour};
};

TEST_F(SharedGamesTest, AFinishedGameSharesACodeThatReplaysToItsScore) {
    Open();
    ResumeClassic(GameInProgress(4242, 150));
    PlayToTheEnd();
    EXPECT_GT(Session().Moves(), 150);  // the last moves were drags on the screen
    const int32_t score = Session().Score();
    auto* result = scene_.ui->Get<ResultPopup>();
    ASSERT_TRUE(TapButton(result->shareButton));
    EXPECT_EQ(ToastText(), Loc::Get("code_copied"));

    const Core::DecodedGame decoded = Core::DecodeGameCode(app_->Backend().ClipboardText());
    ASSERT_TRUE(decoded.game);
    EXPECT_EQ(decoded.game->score, score);
    EXPECT_EQ(decoded.game->log.seed, 4242u);
    const Core::ReplayResult replay = Core::ReplayClassic(decoded.game->log, Rules());
    EXPECT_EQ(replay.refused, -1);
    EXPECT_EQ(replay.session->Score(), score);
    EXPECT_EQ(replay.session->Board().ToLayout(), Session().Board().ToLayout());
}

// A hundred games played on the game screen (each drop through the handler the tray
// calls, the second chance declined), shared from the result popup and checked by
// rimefold-bot verify: every code replays to the score the game showed.
TEST_F(SharedGamesTest, VerifyAgreesWithAHundredGamesPlayedOnTheScreen) {
    Open();
    Data().noAds = true;  // no interstitial between the results
    const Core::ReplayRules rules = Rules();
    for (int game = 0; game < 100; ++game) {
        SCOPED_TRACE(game);
        if (game == 0) {
            ASSERT_TRUE(TapButton(Home()->classicButton));
        } else {
            ASSERT_TRUE(TapButton(scene_.ui->Get<ResultPopup>()->mainButton));  // play again
        }
        Run(0.6f);
        ASSERT_EQ(Session().Moves(), 0);
        Core::Rng rng(static_cast<uint64_t>(game));
        for (int i = 0; i < 1000 && Session().Outcome() == Core::Outcome::Playing; ++i) {
            Core::BotMove move;
            if (!Core::Bot::Choose(Session(), rng, move, 0.0)) break;
            game_->OnDropped(move.slot, move.row, move.col);
            Run(0.05f);
        }
        Run(1.0f);
        if (auto* chance = scene_.ui->Get<SecondChancePopup>(); chance->IsOpen()) {
            ASSERT_TRUE(TapButton(chance->giveUpButton));
        }
        Run(1.5f);
        auto* result = scene_.ui->Get<ResultPopup>();
        ASSERT_TRUE(result->IsOpen());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(BotApp::RunVerify(result->ShareCode(), rules, out, err), 0) << out.str() << err.str();
        EXPECT_NE(out.str().find("score " + std::to_string(Session().Score()) + ", game over"), std::string::npos)
            << out.str();
        EXPECT_EQ(result->scoreLabel->text, Loc::Number(Session().Score()));
    }
    EXPECT_EQ(Data().classicGames, 100);
}

TEST_F(SharedGamesTest, TheDailyChallengeDealsTodaysTraysAndKeepsTheClassicGame) {
    Open();
    const std::string classic = SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}, 500);
    Data().savedClassic = classic;
    ASSERT_TRUE(TapButton(Home()->challengeButton));
    Run(0.6f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    EXPECT_TRUE(game_->IsDaily());
    EXPECT_EQ(game_->titleLabel->text, ChallengeTexts::Title(GameClock::Today()));
    const auto today = Core::Session::NewClassic(&config_.score, &config_.classic, Core::DailySeed(GameClock::Today()));
    const std::string todaysTray = TrayText(*today);
    EXPECT_EQ(TrayText(Session()), todaysTray);
    EXPECT_EQ(Data().savedClassic, classic);
    EXPECT_FALSE(Data().savedDaily.empty());

    // One move in, a restart deals today's trays again; after the next start the game goes on.
    DragPiece(0, 0, 0);
    Run(1.0f);
    game_->Restart();
    Run(0.6f);
    EXPECT_EQ(Session().Moves(), 0);
    EXPECT_EQ(TrayText(Session()), todaysTray);
    DragPiece(1, 4, 4);
    Run(1.0f);
    const int32_t moves = Session().Moves();
    Restart();
    ASSERT_TRUE(TapButton(Home()->challengeButton));
    Run(0.6f);
    EXPECT_EQ(Session().Moves(), moves);
    EXPECT_EQ(Data().savedClassic, classic);

    // A friend's code of yesterday's challenge is an ordinary game on that deal: today's stays.
    const std::string todays = Data().savedDaily;
    game_->PlaySeed(Core::DailySeed(GameClock::Today() - 1));
    Run(0.6f);
    EXPECT_FALSE(game_->IsDaily());
    EXPECT_EQ(game_->titleLabel->text, Loc::Get("classic"));
    EXPECT_EQ(Data().savedDaily, todays);
    EXPECT_NE(Data().savedClassic, classic);
}

TEST_F(SharedGamesTest, AFinishedChallengeCountsAndShowsAsTodaysBest) {
    Open();
    Data().classicGames = 5;
    Data().bestScore = 1;
    Data().savedDaily = GameInProgress(Core::DailySeed(GameClock::Today()), 120);
    ASSERT_TRUE(TapButton(Home()->challengeButton));
    Run(0.6f);
    PlayToTheEnd();
    EXPECT_GT(Session().Moves(), 120);
    const int32_t score = Session().Score();
    EXPECT_EQ(Data().classicGames, 6);
    EXPECT_EQ(Data().classicScoredGames, 1);
    EXPECT_EQ(Data().classicScoreTotal, score);
    EXPECT_EQ(Data().dailyChallenges, 1);
    EXPECT_EQ(Data().bestDailyScore, score);
    EXPECT_EQ(Data().dailyChallengeBest, score);
    EXPECT_TRUE(Data().savedDaily.empty());
    EXPECT_EQ(Data().bestScore, 1) << "a daily challenge keeps its own best, never the Classic one";
    auto* result = scene_.ui->Get<ResultPopup>();
    ASSERT_TRUE(result->IsOpen());
    EXPECT_EQ(result->kind, ResultPopup::Kind::Daily);
    EXPECT_EQ(result->bestLabel->text, Loc::Format("daily_best_n", Loc::Number(score)));
    EXPECT_EQ(result->bestEverLabel->text, Loc::Format("daily_best_ever_n", Loc::Number(score)));

    ASSERT_TRUE(TapButton(result->homeButton));
    Run(1.0f);
    EXPECT_EQ(Home()->challengeLabel->text, Loc::Format("daily_best_n", Loc::Number(score)));
    scene_.ui->CloseAllPopups();
    ASSERT_TRUE(TapButton(Home()->statsButton));
    Run(0.5f);
    auto* stats = scene_.ui->Get<StatisticsPopup>();
    ASSERT_TRUE(stats->IsOpen());
    using Stat = StatisticsPopup::Stat;
    for (const auto& [stat, value] :
         {std::pair{Stat::ClassicGames, int64_t{6}}, std::pair{Stat::AverageScore, int64_t{score}},
          std::pair{Stat::BestScore, int64_t{1}}, std::pair{Stat::Challenges, int64_t{1}},
          std::pair{Stat::BestChallenge, int64_t{score}}, std::pair{Stat::TodaysChallenge, int64_t{score}}}) {
        EXPECT_EQ(stats->values[static_cast<size_t>(stat)]->text, Loc::Number(value)) << static_cast<int>(stat);
    }
}

TEST_F(SharedGamesTest, AReplayPlaysOnTheBoardAndLeavesTheRecordAlone) {
    Open();
    const Core::SharedGame shared = BotGame();
    Data().savedClassic = SavedClassic(std::string(64, '.'), {"dot-0", "", ""}, 300);
    const std::string before = OwnRecord();

    game_->WatchReplay(shared);
    Run(0.5f);
    EXPECT_TRUE(game_->Replaying());
    const auto total = static_cast<int64_t>(shared.log.actions.size());
    EXPECT_EQ(game_->titleLabel->text, Loc::Format("replay_progress_n", 0, total));
    // A finger on the tray does nothing while the replay runs.
    DragPiece(0, 0, 0);
    Run(0.2f);
    EXPECT_EQ(Session().Moves(), 0);
    // The pause popup holds the replay.
    app_->Back();
    Run(3.0f);
    EXPECT_EQ(game_->ReplayedActions(), 0);
    scene_.ui->CloseAllPopups();
    Run(10.0f);
    EXPECT_GT(game_->ReplayedActions(), 5);
    EXPECT_LT(game_->ReplayedActions(), static_cast<int32_t>(shared.log.actions.size()));
    Run(30.0f);
    EXPECT_EQ(game_->ReplayedActions(), static_cast<int32_t>(shared.log.actions.size()));
    EXPECT_EQ(game_->titleLabel->text, Loc::Format("replay_progress_n", total, total));
    EXPECT_EQ(Session().Score(), shared.score);
    auto* confirm = scene_.ui->Get<ConfirmPopup>();
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->messageLabel->text, Loc::Format("replay_score_n", Loc::Number(shared.score)));
    EXPECT_EQ(OwnRecord(), before);

    // "Play it" over the player's game in progress asks first.
    ASSERT_TRUE(TapButton(confirm->okButton));
    Run(0.5f);
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->titleLabel->text, Loc::Get("deal_title"));
    EXPECT_EQ(confirm->CurrentTone(), ConfirmPopup::Tone::Destructive);
    ASSERT_TRUE(TapButton(confirm->okButton));
    Run(0.6f);
    // A fresh game of the player's own on the same seed.
    EXPECT_FALSE(game_->Replaying());
    EXPECT_EQ(Session().Log()->seed, 77u);
    EXPECT_EQ(Session().Moves(), 0);
}

TEST_F(SharedGamesTest, AReplaySpeedsUpInStepsAndSkipsToTheEnd) {
    Open();
    const Core::SharedGame shared = BotGame();
    const auto total = static_cast<int32_t>(shared.log.actions.size());
    game_->WatchReplay(shared);
    Run(0.5f);
    ASSERT_TRUE(game_->replayBar->ActiveInHierarchy());
    EXPECT_FALSE(game_->boosterBar->ActiveInHierarchy());
    EXPECT_EQ(game_->replaySpeedLabel->text, Loc::Format("replay_speed_n", 1));
    // Each tap a step faster; after the fastest the first again.
    for (const int32_t speed : {2, 4, 8, 1, 2, 4, 8}) {
        ASSERT_TRUE(TapButton(game_->replaySpeedButton));
        EXPECT_EQ(game_->ReplaySpeed(), speed);
        EXPECT_EQ(game_->replaySpeedLabel->text, Loc::Format("replay_speed_n", speed));
    }
    // At eight times the pace a second replays about ten actions; the first step, under two.
    const int32_t before = game_->ReplayedActions();
    Run(1.0f);
    EXPECT_GE(game_->ReplayedActions() - before, 6);
    EXPECT_LT(game_->ReplayedActions(), total);

    ASSERT_TRUE(TapButton(game_->replaySkipButton));
    Run(0.5f);
    EXPECT_EQ(game_->ReplayedActions(), total);
    EXPECT_EQ(Session().Score(), shared.score);
    EXPECT_EQ(game_->scoreLabel->text, Loc::Number(shared.score));
    EXPECT_EQ(game_->titleLabel->text, Loc::Format("replay_progress_n", total, total));
    EXPECT_EQ(Session().Board().ToLayout(), Core::ReplayClassic(shared.log, Rules()).session->Board().ToLayout());
    EXPECT_FALSE(game_->replayBar->ActiveInHierarchy());
    auto* confirm = scene_.ui->Get<ConfirmPopup>();
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->messageLabel->text, Loc::Format("replay_score_n", Loc::Number(shared.score)));
    // Nothing scheduled before the skip runs after it.
    Run(5.0f);
    EXPECT_EQ(game_->ReplayedActions(), total);

    // The next replay keeps the speed; a skip stops where the rules refuse, as playing would.
    scene_.ui->CloseAllPopups();
    Core::SharedGame cheat{{9, {Core::GameAction{}, Core::GameAction{}}}, 99999};  // slot 0 twice in one tray
    game_->WatchReplay(cheat);
    Run(0.1f);
    EXPECT_EQ(game_->ReplaySpeed(), 8);
    ASSERT_TRUE(TapButton(game_->replaySkipButton));
    Run(0.5f);
    EXPECT_EQ(game_->ReplayedActions(), 1);
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->messageLabel->text, Loc::Format("replay_refused_n", 2));
}

TEST_F(SharedGamesTest, ASharedGameIsDeclinedByEveryWayOutAndItsDealAsksBeforeReplacingAGame) {
    Open();
    const std::string saved = GameInProgress(5, 4);
    Data().savedClassic = saved;
    const Core::SharedGame shared = BotGame();
    app_->Backend().SetClipboardText(Core::EncodeGameCode(shared));
    auto* confirm = scene_.ui->Get<ConfirmPopup>();
    const auto offer = [&] {
        ASSERT_TRUE(TapButton(Home()->pasteButton));
        Run(0.5f);
        ASSERT_TRUE(confirm->IsOpen());
        EXPECT_TRUE(confirm->IsChoice());
    };
    const auto declined = [&](const char* how) {
        Run(0.5f);
        EXPECT_FALSE(confirm->IsOpen()) << how;
        EXPECT_EQ(scene_.ui->Current(), Home()) << how;
        EXPECT_EQ(Data().savedClassic, saved) << how;
    };
    offer();
    app_->Back();
    declined("back");
    offer();
    const Vec2 middle = HeadlessApp::CenterOf(*confirm->backgroundButton->GetNode());
    app_->Tap({middle.x, middle.y * 0.15f});
    declined("beside");
    offer();
    ASSERT_TRUE(TapButton(confirm->closeButton));
    declined("close");

    // "Play it" asks, as a restart does: back keeps the game in progress.
    offer();
    ASSERT_TRUE(TapButton(confirm->cancelButton));
    Run(0.5f);
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_FALSE(confirm->IsChoice());
    EXPECT_EQ(confirm->titleLabel->text, Loc::Get("deal_title"));
    app_->Back();
    declined("back from the question");
    offer();
    ASSERT_TRUE(TapButton(confirm->cancelButton));
    Run(0.5f);
    ASSERT_TRUE(TapButton(confirm->okButton));
    Run(0.6f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    EXPECT_FALSE(game_->Replaying());
    EXPECT_EQ(Session().Log()->seed, shared.log.seed);
    EXPECT_NE(Data().savedClassic, saved);

    // With no move made in the game on the record, nothing is lost and nothing is asked.
    Data().savedClassic = GameInProgress(5, 0);
    SharedGames::PlayDeal(*game_, 12345);
    Run(0.6f);
    EXPECT_FALSE(confirm->IsOpen());
    EXPECT_EQ(Session().Log()->seed, 12345u);
}

TEST_F(SharedGamesTest, AReplayStopsAtTheFirstMoveTheRulesRefuse) {
    Open();
    Core::SharedGame cheat{{9, {Core::GameAction{}, Core::GameAction{}}}, 99999};  // slot 0 twice in one tray
    game_->WatchReplay(cheat);
    Run(5.0f);
    EXPECT_EQ(game_->ReplayedActions(), 1);
    auto* confirm = scene_.ui->Get<ConfirmPopup>();
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->messageLabel->text, Loc::Format("replay_refused_n", 2));
}

TEST_F(SharedGamesTest, APastedCodeIsOfferedAndAnythingElseIsRefusedWithTheReason) {
    Open();
    struct Case {
        std::string clipboard;
        const char* toast;
    };
    const Case refused[] = {
        {"", "code_missing"},
        {"see you at eight", "code_not_a_code"},
        {"RF9-ABCDEFGHJK-0000", "code_newer"},
        {"RF1-0000000000R3J00-K75", "code_damaged"},
    };
    for (const Case& c : refused) {
        app_->Backend().SetClipboardText(c.clipboard);
        ASSERT_TRUE(TapButton(Home()->pasteButton));
        Run(0.2f);
        EXPECT_EQ(ToastText(), Loc::Get(c.toast)) << c.clipboard;
        EXPECT_FALSE(scene_.ui->Get<ConfirmPopup>()->IsOpen());
    }

    app_->Backend().SetClipboardText("  rf1-0000000000r3j00-k75g\n");  // seed 12345, no moves, as a chat may alter it
    ASSERT_TRUE(TapButton(Home()->pasteButton));
    Run(0.5f);
    auto* confirm = scene_.ui->Get<ConfirmPopup>();
    ASSERT_TRUE(confirm->IsOpen());
    EXPECT_EQ(confirm->messageLabel->text, Loc::Get("code_seed"));
    ASSERT_TRUE(TapButton(confirm->okButton));
    Run(0.6f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    EXPECT_EQ(Session().Log()->seed, 12345u);
    EXPECT_FALSE(game_->Replaying());
}

}  // namespace
}  // namespace Rimefold
