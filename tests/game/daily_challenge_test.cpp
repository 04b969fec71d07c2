// The daily challenge as an event of its own: the same conditions for everyone (no
// boosters, no second chance), its own bests, no challenge before its day, and an attempt
// that runs past midnight still counting for its own day.
#include <gtest/gtest.h>

#include "core/daily_seed.h"
#include "core/game_code.h"
#include "data/game_clock.h"
#include "engine/label.h"
#include "game/shared_games.h"
#include "game_fixture.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "screens/challenge_texts.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "testing/hand_clock.h"
#include "ui/toast.h"

namespace Rimefold {
namespace {

// The calendar the test moves by hand starts on this day (in 2024, never today's real date).
constexpr int64_t Day = 739'000;

class DailyChallengeTest : public GameSceneTest {
protected:
    DailyChallengeTest() { Clock::Install(&clock_); }
    ~DailyChallengeTest() override {
        Close();
        Clock::Install(nullptr);
    }

    HomeScreen* Home() { return scene_.ui->Screen<HomeScreen>(); }
    ResultPopup* Result() { return scene_.ui->Get<ResultPopup>(); }
    std::string ToastText() { return scene_.ui->toast->label->text; }

    void StartChallenge() {
        ASSERT_TRUE(TapButton(Home()->challengeButton));
        Run(0.6f);
        ASSERT_EQ(scene_.ui->Current(), game_);
        ASSERT_TRUE(game_->IsDaily());
    }

    // One real drag of the first piece that fits, at the first cell it fits; false when none does.
    bool PlayOneMove() {
        for (int slot = 0; slot < 3; ++slot) {
            for (int cell = 0; cell < 64; ++cell) {
                if (!Session().CanPlace(slot, cell / 8, cell % 8)) continue;
                DragPiece(slot, cell / 8, cell % 8);
                Run(0.8f);
                return true;
            }
        }
        return false;
    }

    // Careless play fills the board soon: the game ends in a few dozen moves. Fails if any
    // offer to go on (second chance or booster rescue) shows on the way.
    void PlayToTheEnd() {
        for (int i = 0; i < 400 && Session().Outcome() == Core::Outcome::Playing; ++i) {
            if (!PlayOneMove()) break;
            ASSERT_FALSE(scene_.ui->Get<SecondChancePopup>()->IsOpen());
        }
        Run(2.0f);
        ASSERT_FALSE(scene_.ui->Get<SecondChancePopup>()->IsOpen());
        ASSERT_TRUE(Result()->IsOpen());
    }

    Testing::HandClock clock_{Day * Ticks::PerDay + 10 * Ticks::PerHour};
};

TEST_F(DailyChallengeTest, NoBoosterAndNoSecondChanceInTheDailyChallenge) {
    Open();
    Data().boosters = {5, 5, 5};
    Data().tutorialDone = true;
    StartChallenge();
    EXPECT_FALSE(game_->boosterBar->ActiveSelf());
    ASSERT_NE(game_->dailyRules, nullptr);
    EXPECT_TRUE(game_->dailyRules->ActiveInHierarchy()) << "the rules stand where the boosters would";

    const std::string tray = Session().ToState().rng;
    for (int b = 0; b < BoosterCount; ++b) {
        game_->OnBooster(static_cast<Booster>(b));
        Run(0.3f);
        EXPECT_FALSE(game_->Armed().has_value());
        EXPECT_EQ(ToastText(), Loc::Get("daily_no_boosters"));
    }
    EXPECT_EQ(Session().ToState().rng, tray) << "no fresh tray was dealt";
    EXPECT_EQ(Data().boosters[0] + Data().boosters[1] + Data().boosters[2], 15);

    PlayToTheEnd();
    EXPECT_EQ(Session().Revives(), 0);
    EXPECT_EQ(Result()->kind, ResultPopup::Kind::Daily);
    EXPECT_EQ(Data().boosters[0] + Data().boosters[1] + Data().boosters[2], 15);

    // An ordinary Classic game keeps its boosters.
    scene_.ui->CloseAllPopups();
    game_->PlayClassic(false);
    Run(0.6f);
    EXPECT_TRUE(game_->boosterBar->ActiveSelf());
    EXPECT_FALSE(game_->dailyRules->ActiveSelf());
}

TEST_F(DailyChallengeTest, TheResultShowsTheDaysOwnBestsAndTheTimeToTheNextChallenge) {
    Open();
    Data().bestScore = 999'999;
    Data().bestDailyScore = 500'000;
    StartChallenge();
    EXPECT_EQ(game_->titleLabel->text, ChallengeTexts::Title(Day));
    EXPECT_EQ(game_->bestLabel->text, "0") << "the crown holds today's best, not the Classic best";
    PlayToTheEnd();
    const int32_t score = Session().Score();
    EXPECT_EQ(Data().bestScore, 999'999);
    EXPECT_EQ(Result()->titleLabel->text, Loc::Get("daily_challenge"));
    EXPECT_EQ(Result()->bestLabel->text, Loc::Format("daily_best_n", Loc::Number(score)));
    EXPECT_EQ(Result()->bestEverLabel->text, Loc::Format("daily_best_ever_n", Loc::Number(500'000)));
    EXPECT_EQ(Result()->nextLabel->text, Loc::Format("daily_next_in", "14:00:00"));
    clock_.utc += 90 * Ticks::PerSecond;
    Step();
    EXPECT_EQ(Result()->nextLabel->text, Loc::Format("daily_next_in", "13:58:30")) << "the countdown runs";

    // Played again the same day: the crown starts from the day's best.
    ASSERT_TRUE(TapButton(Result()->mainButton));
    Run(0.6f);
    ASSERT_TRUE(game_->IsDaily());
    EXPECT_EQ(game_->bestLabel->text, Loc::Number(score));
}

TEST_F(DailyChallengeTest, AChallengeOfALaterDayIsRefused) {
    Open();
    const std::string record = Data().savedClassic + "|" + Data().savedDaily;
    const uint64_t tomorrow = Core::DailySeed(Day + 1);
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const std::string deal = Core::EncodeGameCode({{tomorrow, {}}, 0});
    const std::string played = Core::EncodeGameCode({{tomorrow, {Core::GameAction{}}}, 10});
    const Case cases[] = {
        {"seed", [&] { game_->PlaySeed(tomorrow); }},
        {"pasted deal", [&] { SharedGames::Offer(*game_, deal); }},
        {"pasted game", [&] { SharedGames::Offer(*game_, played); }},
        {"started code", [&] { SharedGames::Start(*game_, deal); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_.ui->CloseAllPopups();
        ClearRecords();
        c.start();
        Run(0.5f);
        EXPECT_EQ(scene_.ui->Current(), Home());
        EXPECT_TRUE(scene_.ui->OpenStack().empty()) << "nothing is offered";
        EXPECT_EQ(ToastText(), Loc::Get("daily_not_open"));
        EXPECT_TRUE(Played(Sfx::Error));
        EXPECT_EQ(Data().savedClassic + "|" + Data().savedDaily, record);
    }
    // Today's own seed plays today's challenge.
    game_->PlaySeed(Core::DailySeed(Day));
    Run(0.6f);
    EXPECT_TRUE(game_->IsDaily());
}

TEST_F(DailyChallengeTest, AnAttemptRunningAtMidnightFinishesAndCountsForItsOwnDay) {
    clock_.utc = Day * Ticks::PerDay + 23 * Ticks::PerHour + 59 * Ticks::PerMinute;
    Open();
    Data().tutorialDone = true;
    StartChallenge();
    ASSERT_TRUE(PlayOneMove());
    clock_.utc += 2 * Ticks::PerMinute;  // past midnight
    ASSERT_TRUE(PlayOneMove());
    EXPECT_EQ(ToastText(), Loc::Format("daily_counts_for", ChallengeTexts::Date(Day)));
    EXPECT_EQ(game_->titleLabel->text, ChallengeTexts::Title(Day));
    EXPECT_EQ(game_->ChallengeDay(), Day);

    // Left and come back to the next day: the attempt goes on, and says so again.
    const int32_t moves = Session().Moves();
    game_->Quit();
    Restart();
    scene_.ui->CloseAllPopups();
    StartChallenge();
    EXPECT_EQ(Session().Moves(), moves);
    EXPECT_EQ(game_->ChallengeDay(), Day);
    Run(0.2f);
    EXPECT_EQ(ToastText(), Loc::Format("daily_counts_for", ChallengeTexts::Date(Day)));

    PlayToTheEnd();
    const int32_t score = Session().Score();
    EXPECT_EQ(Data().dailyChallengeDay, Day);
    EXPECT_EQ(Data().dailyChallengeBest, score);
    EXPECT_EQ(Result()->bestLabel->text, Loc::Format("daily_best_on", ChallengeTexts::Date(Day), Loc::Number(score)));

    // Playing again opens the new day's challenge.
    ASSERT_TRUE(TapButton(Result()->mainButton));
    Run(0.6f);
    EXPECT_EQ(game_->ChallengeDay(), Day + 1);
    EXPECT_EQ(Session().Moves(), 0);
}

TEST_F(DailyChallengeTest, AnAttemptOlderThanYesterdayIsOverWithItsDay) {
    Open();
    StartChallenge();
    ASSERT_TRUE(PlayOneMove());
    game_->Quit();
    clock_.utc += 2 * Ticks::PerDay;
    Restart();
    scene_.ui->CloseAllPopups();
    StartChallenge();
    EXPECT_EQ(game_->ChallengeDay(), Day + 2);
    EXPECT_EQ(Session().Moves(), 0);
}

}  // namespace
}  // namespace Rimefold
