// The whole loop on loopback: the real interface scene plays a daily challenge, sends it
// to a real board server started here, and shows its rank; the board popup lists it and
// plays it back. A game finished while the board is down waits in the save, survives a
// restart, and arrives exactly once when the board is back.
//
// The board judges dates by its own clock, so these games are on the real today's deal;
// the checks hold for any deal. The game's clock stands at noon of the day the tests
// started, so that a run across midnight still plays, sends and asks about one day.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "board/board_client.h"
#include "config/replay_rules.h"
#include "core/bot.h"
#include "core/calendar_day.h"
#include "core/daily_seed.h"
#include "core/game_code.h"
#include "core/replay.h"
#include "core/rules_id.h"
#include "data/game_clock.h"
#include "engine/image.h"
#include "engine/label.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "screens/board_popup.h"
#include "screens/board_settings_popup.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "testing/hand_clock.h"
#include "tests/game/game_fixture.h"
#include "tests/server/board_process.h"
#include "ui/confirm_popup.h"
#include "ui/toast.h"
#include "ui/toggle_switch.h"

namespace Rimefold {
namespace {

using Json = nlohmann::json;

// Noon (UTC) of the real day the tests started: the board takes that day's games for more than a day.
int64_t StartDayNoon() { return SystemClock().UtcNowTicks() / Ticks::PerDay * Ticks::PerDay + 12 * Ticks::PerHour; }

class BoardLoopTest : public GameSceneTest {
protected:
    static void SetUpTestSuite() {
        folder_ = std::filesystem::temp_directory_path() / ("rimefold-board-loop-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        server_ = std::make_unique<Testing::BoardProcess>(
            std::vector<std::string>{"--sqlite", (folder_ / "board.sqlite").string(), "--resources",
                                     RIMEFOLD_RESOURCES_DIR, "--player-rate", "100000", "--address-rate", "100000"},
            false);
        ASSERT_TRUE(server_->Start());
    }
    static void TearDownTestSuite() {
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    BoardLoopTest() {
        Clock::Install(&clock_);
        config_.boardAddress = server_->Address();
    }
    ~BoardLoopTest() override {
        Close();
        Clock::Install(nullptr);
    }

    HomeScreen* Home() { return scene_.ui->Screen<HomeScreen>(); }
    ResultPopup* Result() { return scene_.ui->Get<ResultPopup>(); }
    BoardClient& Board() { return *BoardClient::Instance(); }

    // Frames until `done` holds, letting the transport's thread answer between them.
    template <typename Done>
    bool StepUntil(Done done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Today's challenge from the home screen, played carelessly (the first fit each move, from
    // the top or from the bottom of the board) to its end. Each test plays its own game: the
    // board takes a game only once, from the first player who sends it.
    void PlayTodaysChallenge(bool fromTheBottom) {
        ASSERT_TRUE(TapButton(Home()->challengeButton));
        Run(0.6f);
        ASSERT_TRUE(game_->IsDaily());
        for (int i = 0; i < 400 && Session().Outcome() == Core::Outcome::Playing; ++i) {
            bool moved = false;
            for (int slot = 0; slot < 3 && !moved; ++slot) {
                for (int k = 0; k < 64 && !moved; ++k) {
                    const int cell = fromTheBottom ? 63 - k : k;
                    if (!Session().CanPlace(slot, cell / 8, cell % 8)) continue;
                    DragPiece(slot, cell / 8, cell % 8);
                    Run(0.8f);
                    moved = true;
                }
            }
            if (!moved) break;
        }
        Run(2.0f);
        ASSERT_TRUE(Result()->IsOpen());
        ASSERT_EQ(Result()->kind, ResultPopup::Kind::Daily);
    }

    // The board's own view of the player's entry today, asked directly.
    Json Around() {
        httplib::Client client = server_->Client();
        const auto r = client.Get("/v1/boards/" + Core::DayText(GameClock::Today()) + "/around?span=0",
                                  {{"X-Rimefold-Player", Data().boardPlayer}});
        if (!r || r->status != 200) return {};
        return Json::parse(r->body);
    }

    std::string ToastText() { return scene_.ui->toast->label->text; }

    // The code of a daily challenge of `day` that the bot played to its end; each `bot` plays
    // its own game (the board takes a game only from the first player who sends it).
    std::string FinishedChallengeOf(int64_t day, uint64_t bot) {
        const Core::ReplayRules rules = ReplayRulesOf(config_);
        auto session = Core::StartReplay({Core::DailySeed(day), {}}, rules);
        Core::Rng rng(bot);
        Core::Bot::Play(*session, rng, 0.2, 2000);
        return Core::EncodeGameCode({*session->Log(), session->Score(), Core::RulesIdOf(rules)});
    }

    static inline std::filesystem::path folder_;
    static inline std::unique_ptr<Testing::BoardProcess> server_;
    static inline Testing::HandClock clock_{StartDayNoon()};
};

TEST_F(BoardLoopTest, ADailyChallengeGoesOnTheBoardShowsItsRankAndPlaysBack) {
    Open();
    Data().tutorialDone = true;
    PlayTodaysChallenge(false);
    const int32_t score = Session().Score();
    const int64_t today = GameClock::Today();

    // The first result that could go on the board asks, naming the nickname made for the player.
    auto* ask = scene_.ui->Get<ConfirmPopup>();
    ASSERT_TRUE(ask->IsOpen());
    EXPECT_EQ(ask->titleLabel->text, Loc::Get("board_join_title"));
    EXPECT_EQ(ask->messageLabel->text, Loc::Format("board_join_message", Data().boardName));
    ASSERT_TRUE(TapButton(ask->okButton));
    ASSERT_TRUE(StepUntil([&] { return Board().Standing(today).has_value(); }));
    const BoardAnswers::Submitted standing = *Board().Standing(today);
    EXPECT_EQ(standing.best, score);
    Step();
    EXPECT_EQ(Result()->rankLabel->text,
              Loc::Format("board_rank_n", Loc::Number(standing.rank), Loc::Number(standing.total)));
    EXPECT_TRUE(Data().boardQueue.empty());
    const Json around = Around();
    ASSERT_FALSE(around.is_null());
    EXPECT_EQ(around["you"], standing.rank);
    for (const auto& [level, line] : log_) {
        EXPECT_EQ(line.find(Data().boardPlayer), std::string::npos) << "the player id is never logged: " << line;
    }

    // The board from the result: the player's row in the top ten, and their line below.
    ASSERT_TRUE(TapButton(Result()->boardButton));
    auto* board = scene_.ui->Get<BoardPopup>();
    ASSERT_TRUE(board->IsOpen());
    ASSERT_TRUE(StepUntil([&] { return board->Loaded(); }));
    Run(0.4f);
    const BoardPopup::Row* own = nullptr;
    for (const BoardPopup::Row& row : board->topRows) {
        if (row.node->ActiveSelf() && row.name->text == Data().boardName) own = &row;
    }
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->score->text, Loc::Number(score));
    EXPECT_EQ(own->face->color, *board->ownFace);
    EXPECT_EQ(board->youLabel->text, Loc::Format("board_you_rank", Data().boardName, Loc::Number(standing.rank)));

    // Watch plays the entry's game back on the board.
    ASSERT_TRUE(TapButton(own->watch));
    ASSERT_TRUE(StepUntil([&] { return game_->Replaying(); }));
    EXPECT_FALSE(board->IsOpen());
    EXPECT_EQ(scene_.ui->Current(), game_);
}

TEST_F(BoardLoopTest, AGameFinishedWhileTheBoardIsDownWaitsAndArrivesOnce) {
    server_->Stop();
    Open();
    Data().tutorialDone = true;
    Data().boardSharing = 1;  // chosen at an earlier game
    PlayTodaysChallenge(true);
    const int32_t score = Session().Score();
    ASSERT_TRUE(StepUntil([&] { return Board().Unreachable(); }));
    EXPECT_EQ(Data().boardQueue.size(), 1u);
    Step();
    EXPECT_EQ(Result()->rankLabel->text, Loc::Get("board_waiting"));

    // A later start still has it waiting; then the board comes back and takes it once.
    Restart();
    ASSERT_EQ(Data().boardQueue.size(), 1u);
    ASSERT_TRUE(server_->Start());
    ASSERT_TRUE(StepUntil([&] { return Data().boardQueue.empty(); }));
    EXPECT_TRUE(Board().Standing(GameClock::Today())) << "acknowledged, not refused";
    Run(30.0f);  // long past any retry: nothing goes twice
    const Json around = Around();
    ASSERT_FALSE(around.is_null());
    ASSERT_FALSE(around["you"].is_null());
    int own = 0;
    httplib::Client client = server_->Client();
    const auto top = client.Get("/v1/boards/" + Core::DayText(GameClock::Today()) + "/top?limit=100");
    ASSERT_TRUE(top && top->status == 200);
    const Json page = Json::parse(top->body);
    for (const Json& entry : page["entries"]) {
        if (entry["nickname"] == Data().boardName) {
            ++own;
            EXPECT_EQ(entry["score"], score);
        }
    }
    EXPECT_EQ(own, 1);
}

TEST_F(BoardLoopTest, ARefusedGameIsDroppedWithANotice) {
    Open();
    Data().boardSharing = 1;
    // Three days ago: that board has closed everywhere on Earth.
    Board().Submit(FinishedChallengeOf(GameClock::Today() - 3, 1));
    ASSERT_EQ(Data().boardQueue.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Data().boardQueue.empty(); }));
    EXPECT_EQ(ToastText(), Loc::Get("board_refused_closed"));
    EXPECT_FALSE(Board().Unreachable()) << "a refusal is an answer, not a failure to retry";
}

TEST_F(BoardLoopTest, ANameTheBoardRefusesIsReplacedAndTheGameStillArrives) {
    Open();
    Data().boardSharing = 1;
    Data().boardName = "Rimefold Admin";  // keeps the form, but the board keeps such words for itself
    Board().Submit(FinishedChallengeOf(GameClock::Today(), 2));
    ASSERT_TRUE(StepUntil([&] { return Data().boardQueue.empty(); }));
    EXPECT_NE(Data().boardName, "Rimefold Admin");
    EXPECT_EQ(ToastText(), Loc::Format("board_name_refused", Data().boardName));
    EXPECT_TRUE(Board().Standing(GameClock::Today()));
}

TEST_F(BoardLoopTest, NoThanksSendsNothingAndDeletingClearsTheBoard) {
    Open();
    Data().tutorialDone = true;
    PlayTodaysChallenge(false);
    auto* ask = scene_.ui->Get<ConfirmPopup>();
    ASSERT_TRUE(ask->IsOpen());
    ASSERT_TRUE(TapButton(ask->cancelButton));
    Run(0.5f);
    EXPECT_TRUE(Board().SharingAsked());
    EXPECT_FALSE(Board().Sharing());
    EXPECT_TRUE(Data().boardQueue.empty());
    EXPECT_TRUE(Result()->rankLabel->text.empty()) << "no rank line for a game not shared";

    // Sharing from the board settings, a game on the board, then every entry deleted.
    Board().SetSharing(true);
    Board().Submit(FinishedChallengeOf(GameClock::Today(), 3));
    ASSERT_TRUE(StepUntil([&] { return Data().boardQueue.empty() && Board().Standing(GameClock::Today()); }));
    const std::string player = Data().boardPlayer;
    scene_.ui->CloseAllPopups();
    auto* settings = scene_.ui->Get<BoardSettingsPopup>();
    settings->Open();
    Run(0.4f);
    settings->AskToDelete();
    Run(0.4f);
    ASSERT_TRUE(ask->IsOpen());
    ASSERT_TRUE(TapButton(ask->okButton));
    ASSERT_TRUE(StepUntil([&] { return ToastText() == Loc::Get("board_deleted"); }));
    EXPECT_FALSE(Board().Sharing());
    EXPECT_FALSE(settings->shareToggle->IsOn());
    EXPECT_TRUE(Data().boardPlayer.empty()) << "a later share starts under a new id";
    httplib::Client client = server_->Client();
    const auto r = client.Get("/v1/boards/" + Core::DayText(GameClock::Today()) + "/around?span=0",
                              {{"X-Rimefold-Player", player}});
    ASSERT_TRUE(r && r->status == 200);
    EXPECT_TRUE(Json::parse(r->body)["you"].is_null());
}

}  // namespace
}  // namespace Rimefold
