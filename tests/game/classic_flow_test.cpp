/*
 * Follows a Classic game through leaving, resuming, restarting and a change of language. The saved
 * game in the player's data links the steps: it is written while playing, survives a restart of
 * the program and is read again when Classic is opened. Steps delayed with Later belong to the
 * running game and are dropped when it is restarted or left.
 */
#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/label.h"
#include "game_fixture.h"
#include "screens/pause_popup.h"
#include "ui/confirm_popup.h"

namespace Rimefold {
namespace {

class ClassicFlowTest : public GameSceneTest {};

TEST_F(ClassicFlowTest, LeftGameResumesAfterTheProgramRestarts) {
    Open();
    ASSERT_TRUE(TapButton(scene_.ui->Screen<HomeScreen>()->classicButton));
    Run(0.6f);
    ASSERT_TRUE(Logged(LogLevel::Info, "[Game] Classic started."));
    DragPiece(0, 0, 0);
    Run(1.0f);
    ASSERT_EQ(Session().Moves(), 1);
    const std::string layout = Session().Board().ToLayout();
    const int32_t score = Session().Score();
    // Taken before the game is left, as the measure for the resumed one. Comparing both as JSON
    // covers every field that is saved, beyond the few checked one by one.
    const Core::SessionState state = Session().ToState();

    // Pause, then home.
    ASSERT_TRUE(TapButton(game_->pauseButton));
    Run(0.5f);
    ASSERT_TRUE(TapButton(scene_.ui->Get<PausePopup>()->homeButton));
    Run(0.6f);
    EXPECT_EQ(scene_.ui->Current(), scene_.ui->Screen<HomeScreen>());
    EXPECT_FALSE(Data().savedClassic.empty());

    Restart();
    ASSERT_TRUE(TapButton(scene_.ui->Screen<HomeScreen>()->classicButton));
    Run(0.6f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    EXPECT_EQ(Session().Moves(), 1);
    EXPECT_EQ(Session().Board().ToLayout(), layout);
    EXPECT_EQ(Session().Score(), score);
    EXPECT_EQ(SessionStateToJson(Session().ToState()), SessionStateToJson(state));
    EXPECT_EQ(game_->scoreLabel->text, Loc::Number(score));
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(ClassicFlowTest, LanguageChosenDuringAGameRelabelsTheScreen) {
    Open();
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}, 12345));
    Loc::SetLanguage("de", true);
    EXPECT_EQ(game_->titleLabel->text, Loc::Get("classic"));
    // The literal word proves that German is in use. The line before would also hold if both sides
    // were still in the old language.
    EXPECT_EQ(game_->titleLabel->text, "Klassisch");
    EXPECT_EQ(game_->scoreLabel->text, Loc::Number(12345));
}

TEST_F(ClassicFlowTest, UnreadableSavedGameWarnsAndIsReplacedByANewGame) {
    Open();
    // The JSON breaks off before its closing brace, so it cannot be parsed.
    Data().savedClassic = "{\"layout\": 12";
    ASSERT_TRUE(TapButton(scene_.ui->Screen<HomeScreen>()->classicButton));
    Run(0.6f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    ASSERT_EQ(Problems().size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    // The reason that follows it is left open.
    EXPECT_EQ(Problems()[0].rfind("[Game] The saved game couldn't be read: ", 0), 0u) << Problems()[0];
    EXPECT_EQ(Session().Moves(), 0);
    // The new game has already replaced the broken text, so the warning does not come back the
    // next time.
    EXPECT_TRUE(SessionStateFromJson(Data().savedClassic).has_value());
}

TEST_F(ClassicFlowTest, RestartDropsTheSavedGameAndCancelsItsDelayedSteps) {
    Open();
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}, 700));
    bool ran = false;
    game_->Later(0.2f, [&ran] { ran = true; });
    game_->Restart();
    // Runs well past the 0.2 s delay, so a step that had survived the restart would have run by
    // now.
    Run(0.5f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Session().Score(), 0);
    EXPECT_EQ(SessionStateFromJson(Data().savedClassic)->score, 0);

    bool kept = false;
    // A step asked for after the restart still runs: only those of the old game are cancelled.
    game_->Later(0.2f, [&kept] { kept = true; });
    Run(0.3f);
    EXPECT_TRUE(kept);
}

struct RestartBestCase {
    const char* name;
    int32_t best;
    int32_t score;
    int32_t kept;  // the best score after the restart
};

class RestartBestTest : public ClassicFlowTest, public ::testing::WithParamInterface<RestartBestCase> {};

// A restart throws the game away but not the record the player saw it set.
TEST_P(RestartBestTest, RestartKeepsTheBestScoreTheGameReached) {
    const RestartBestCase& c = GetParam();
    Open();
    // The record is set before the game resumes, and the resumed score may already lie above it.
    Data().bestScore = c.best;
    const int32_t games = Data().classicGames;
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}, c.score));
    // Pause, Restart, and Restart again in the question.
    ASSERT_TRUE(TapButton(game_->pauseButton));
    Run(0.5f);
    ASSERT_TRUE(TapButton(scene_.ui->Get<PausePopup>()->restartButton));
    Run(0.5f);
    // Throwing the game away is the warning button; carrying on is the prominent one.
    const ConfirmPopup* confirm = scene_.ui->Get<ConfirmPopup>();
    EXPECT_EQ(confirm->CurrentTone(), ConfirmPopup::Tone::Destructive);
    EXPECT_EQ(confirm->okFace->sprite, confirm->warningArt);
    EXPECT_EQ(confirm->cancelFace->sprite, confirm->prominentArt);
    ASSERT_TRUE(TapButton(confirm->okButton));
    Run(0.5f);
    EXPECT_EQ(Data().bestScore, c.kept);
    EXPECT_EQ(Data().classicGames, games);  // a thrown-away game is no finished game
    EXPECT_EQ(game_->bestLabel->text, Loc::Number(c.kept));
    EXPECT_EQ(Session().Score(), 0);

    // What the record holds is what the next run of the program reads.
    Restart();
    EXPECT_EQ(Data().bestScore, c.kept);
}

// The kept value is the larger of record and score: 400 and 1280 give 1280, 5000 and 1280 give
// 5000, and a first game with 30 points gives 30.
INSTANTIATE_TEST_SUITE_P(Scores, RestartBestTest,
                         ::testing::Values(RestartBestCase{"BeatsTheBest", 400, 1280, 1280},
                                           RestartBestCase{"BelowTheBest", 5000, 1280, 5000},
                                           RestartBestCase{"FirstGame", 0, 30, 30}),
                         [](const ::testing::TestParamInfo<RestartBestCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest allows
                             // only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ClassicFlowTest, LeavingTheScreenCancelsDelayedSteps) {
    Open();
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}));
    bool ran = false;
    game_->Later(0.3f, [&ran] { ran = true; });
    game_->Quit();
    // Twice the delay of the step, so it would have run if leaving the screen had not cancelled
    // it.
    Run(0.6f);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Rimefold
