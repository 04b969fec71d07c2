// Every text on the screens and popups fits the box the scene gives it, in
// every language, at the sizes it is drawn at on a small and a large phone,
// without shrinking far below its size, and related labels share one size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/font_set.h"
#include "board/board_client.h"
#include "board/sample_board.h"
#include "backends/sdl/sdl_library.h"
#include "backends/sdl/text_renderer.h"
#include "engine/button.h"
#include "engine/text_fitter.h"
#include "data/game_clock.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "game/game_screen.h"
#include "game/shared_games.h"
#include "screens/navigator.h"
#include "loc/loc.h"
#include "screens/board_popup.h"
#include "screens/booster_popup.h"
#include "screens/daily_reward_popup.h"
#include "screens/how_to_play_popup.h"
#include "screens/level_start_popup.h"
#include "screens/levels_screen.h"
#include "platform/ticks.h"
#include "screens/restored_save_notice.h"
#include "screens/result_popup.h"
#include "screens/reward_popup.h"
#include "screens/second_chance_popup.h"
#include "screens/settings_popup.h"
#include "screens/shop_popup.h"
#include "screens/themes_popup.h"
#include "testing/hand_clock.h"
#include "tests/screens/interface_test_scene.h"
#include "ui/confirm_popup.h"
#include "ui/segmented_control.h"
#include "views/ad_placeholder_view.h"

namespace Rimefold {
namespace {

// A caption squeezed below this share of its size reads as a mistake: the
// language needs a shorter word there, not smaller type.
constexpr float MinShareOfSize = 0.6f;

// A shown label and the size it is drawn at.
struct Fitted {
    std::vector<std::string> path;  // the node path's parts
    std::string text;
    int pixelSize = 0;  // asked for
    FontWeight weight = FontWeight::Regular;
    int fit = 0;  // drawn at
    // The box in screen pixels, with the node's scale applied. Labels are compared with each other
    // only if both measures are equal.
    int boxWidth = 0;
    int boxHeight = 0;
};

// The number of leading path parts two labels must share to count as being on one screen or popup.
// Indexes 0 to 3 must match, so the differing part has index 4 or more.
constexpr size_t SameScreenParts = 4;

// Splits at each slash: "UI/Safe" gives "UI" and "Safe". An empty path gives one empty part, and a
// slash at the end gives an empty last part.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= path.size();) {
        // Without a further slash, find returns npos and min turns it into the length. The last
        // part is then taken whole, and start moves past the end, which stops the loop.
        const size_t slash = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// "Stat12" and "Stat1" name rows of one kind.
std::string Stem(const std::string& name) {
    // For "Stat12" the last character that is no digit is at 3, so end is 4 and the stem is
    // "Stat". For a name of digits alone npos + 1 wraps to 0 and the stem is empty.
    const size_t end = name.find_last_not_of("0123456789") + 1;
    // A name without a number at its end gives an empty stem, which the caller takes as not
    // belonging to a numbered kind.
    return end == name.size() ? std::string() : name.substr(0, end);
}

// A caption of a row or a button, a label of a node named as a button, or of one of
// a numbered kind of rows.
bool IsRowOrButton(const std::vector<std::string>& a, const std::vector<std::string>& b, size_t part) {
    // The index part is the one place where the two paths differ, so "PlayButton" and "ShopButton"
    // in that place make a pair.
    if (a[part].ends_with("Button") && b[part].ends_with("Button")) return true;
    if (!Stem(a[part]).empty() && Stem(a[part]) == Stem(b[part])) return true;
    // Searching one path is enough for a "Caption" in the shared parts, since the other path then
    // has it too.
    return std::find(a.begin(), a.end(), "Caption") != a.end();
}

// Rows and buttons alike (paths that differ in one part, as ".../Sound/Caption" and
// ".../ColorMarks/Caption", asking for one size and weight in boxes of one size) are drawn at one size: a
// caption shrunk beside a neighbour that is not reads as a mistake.
void CollectMixedSizes(const std::vector<Fitted>& labels, std::vector<std::string>& out) {
    // Starting j after i looks at each pair once and never compares a label with itself.
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Fitted& a = labels[i];
            const Fitted& b = labels[j];
            // Different requests or boxes may rightly end in different sizes, so those pairs are
            // skipped. Equal path lengths also let the loop below index both paths with one k.
            if (a.path.size() != b.path.size() || a.pixelSize != b.pixelSize || a.weight != b.weight ||
                a.boxWidth != b.boxWidth || a.boxHeight != b.boxHeight)
                continue;
            // One pixel of difference is let through: 30 beside 29 passes, 30 beside 28 goes on to
            // the path check.
            if (std::abs(a.fit - b.fit) <= 1) continue;
            // Within one screen or popup: "UI/Safe/Popups/<popup>/..." shared.
            int differ = 0;
            // Holds the last differing index, which is the only one when differ is 1. With any
            // other count the pair is dropped and the value does not matter.
            size_t where = 0;
            for (size_t k = 0; k < a.path.size(); ++k) {
                if (a.path[k] == b.path[k]) continue;
                ++differ;
                where = k;
            }
            // Two labels with the very same path have no differing part and are skipped here as
            // well.
            if (differ != 1 || where < SameScreenParts || !IsRowOrButton(a.path, b.path, where)) continue;
            // The parent's name is added because the last part is often just "Caption". At this
            // point where is at least 4, so a path has five parts or more and size() - 2 is in
            // range.
            out.push_back("\"" + a.text + "\" at " + std::to_string(a.fit) + " px beside \"" + b.text + "\" at " +
                          std::to_string(b.fit) + " px (" + b.path[b.path.size() - 2] + ")");
        }
    }
}

// What the drawer asks for `label` on screen.
TextRequest ScreenRequest(const Label& label) {
    // The determinant is the factor by which the node's area grows, and its square root is the
    // factor for lengths: 2.25 gives 1.5, so a font size of 40 is asked for at 60 px. The absolute
    // value keeps a mirrored node, whose determinant is negative, from giving no number at all.
    const Node& node = *label.GetNode();
    const float scale = std::sqrt(std::fabs(node.LocalToWorldMatrix().Determinant()));
    const Rect r = node.LocalRect();
    return TextRequestFor(label, static_cast<int>(std::lround(label.fontSize * scale)),
                          static_cast<int>(std::lround(r.width * scale)),
                          static_cast<int>(std::lround(r.height * scale)));
}

// The labels under `node` that are shown and do not fit, as "path: text"; every shown
// label with the size it is drawn at in `fitted`.
void CollectOverflows(const Node& node, FontSet& fonts, std::vector<std::string>& out, std::vector<Fitted>& fitted) {
    // A hidden node ends the walk for its whole subtree, so closed popups and other screens add
    // nothing.
    if (!node.ActiveInHierarchy()) return;
    // A label that is empty, has no size or is fully transparent draws nothing and is passed over,
    // but its children are still visited below.
    if (const Label* label = node.GetComponent<Label>();
        label != nullptr && !label->text.empty() && label->fontSize > 0 && label->color.a > 0) {
        const TextRequest request = ScreenRequest(*label);
        const int fit = FittingPixelSize(fonts, request);
        // Recorded before the check below, so a label that is shrunk too far also takes part in
        // the comparison of neighbours.
        fitted.push_back({PathParts(node.Path()), label->text, request.pixelSize, label->weight, fit, request.boxWidth,
                          request.boxHeight});
        // Some shrinking is allowed. For 40 px asked the limit is 24, so 25 passes and 23 is
        // reported.
        if (static_cast<float>(fit) < MinShareOfSize * static_cast<float>(request.pixelSize)) {
            out.push_back(node.Path() + ": \"" + label->text + "\" at " + std::to_string(fit) + " of " +
                          std::to_string(request.pixelSize) + " px");
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectOverflows(*node.Child(i), fonts, out, fitted);
}

// The daily challenge on 30 September, the longest month's name with a day of two digits.
constexpr int64_t LongDateDay = 738'792;

// The same name stands in the player's record and in the sample board's answers, and the check of
// the player's own line relies on that.
constexpr const char* LongName = SampleBoard::LongName;

// The texts the game shows as toasts on their own.
const std::vector<std::string> ToastKeys = {
    "ad_not_ready",         "daily_no_boosters",   "daily_not_open",       "level_locked",         "not_enough_coins",
    "save_failing",         "transfer_done",       "turn_no_help",         "welcome_back",         "code_copied",
    "copy_failed",          "transfer_copied",     "transfer_copy_failed", "daily_restart_missed", "daily_restart_week",
    "board_name_rules",     "board_deleted",       "board_offline",        "board_watch_failed",   "board_refused",
    "board_refused_closed", "board_refused_copied"};

// The questions the confirmation popup asks, with their longest texts.
std::vector<std::pair<std::string, std::function<void(ConfirmPopup&)>>> ConfirmPopups() {
    // The returned function copies the message, which is already in the language current when the
    // list is built. The title and the buttons are looked up later, when the question is shown.
    // The list must therefore be built after the language is set, and used before it changes.
    const auto ask = [](const char* title, const std::string& message, const char* ok, const char* cancel) {
        return [=](ConfirmPopup& p) { p.Show(Loc::Get(title), message, Loc::Get(ok), Loc::Get(cancel), {}, {}); };
    };
    // The first part of each entry names the look in a failure, and the numbers are long ones, to
    // make the text as wide as it may get.
    return {{"quit", ask("quit_title", Loc::Get("quit_message"), "quit", "cancel")},
            {"not-enough-coins", ask("not_enough_coins", Loc::Format("need_coins", Grouped{123456}), "shop", "cancel")},
            {"code-seed", ask("code_title", Loc::Get("code_seed"), "play_deal", "cancel")},
            {"deal-over-game", ask("deal_title", Loc::Get("restart_message"), "play_deal", "cancel")},
            {"transfer",
             ask("transfer_title", Loc::Format("transfer_confirm", Grouped{1234567}, 100), "transfer_load", "cancel")},
            {"board-join",
             ask("board_join_title", Loc::Format("board_join_message", LongName), "board_share", "board_no_thanks")},
            {"board-delete", ask("board_delete_title", Loc::Get("board_delete_message"), "board_delete", "cancel")}};
}

// The size in pixels the scene is built for, and the parameter the test runs with.
struct Screen {
    int width;
    int height;
};
// Found by GoogleTest through the namespace of Screen, so a failure prints "540 × 960" and not the
// bytes of the struct.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << " × " << s.height; }

// The test does not call Start. Overflows builds and closes a scene of its own for each language,
// at the size given by the parameter.
class TextFitTest : public InterfaceTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Opens one screen or popup after another in `language` and lists what overflows on each.
    std::vector<std::string> Overflows(const std::string& language) {
        // The order of the setup matters: the clock comes first because the record asks for today,
        // then the record is filled and saved, then the configuration is set, and only then is the
        // scene built on top of them.
        std::vector<std::string> found;
        // Ten hours into the long date, and it stands still unless moved. The clock is a local
        // object, so it has to be uninstalled before this function returns.
        Testing::HandClock clock{LongDateDay * Ticks::PerDay + 10 * Ticks::PerHour};
        Clock::Install(&clock);
        harness_.OpenStore();
        SaveManager::Load();
        Data().language = language;
        Data().stars.assign(12, 2);
        // Figures as wide as a keen player's, for the statistics and the daily challenge.
        Data().classicGames = 12345;
        Data().bestScore = 987654;
        // Divided by the 12345 scored games of the next line, this total gives an average of
        // exactly 98765.
        Data().classicScoreTotal = int64_t{12345} * 98765;
        Data().classicScoredGames = 12345;
        Data().linesCleared = 1234567;
        Data().gemsCollected = 123456;
        Data().iceBroken = 123456;
        Data().dailyChallenges = 1234;
        Data().bestDailyScore = 987654;
        // Ties the best score below to the day the installed clock shows, so it counts as today's.
        Data().dailyChallengeDay = GameClock::Today();
        Data().dailyChallengeBest = 987654;
        Data().boardName = LongName;
        SaveRecord();
        // A board is configured, so every screen shows its part of it; its answers come from here.
        GameConfig withBoard = harness_.config;
        // Changes a copy. The harness keeps its own configuration, which is put back at the end.
        withBoard.boardAddress = SampleBoard::Address;
        GameConfig::Use(withBoard);
        harness_.BuildScene(GetParam().width, GetParam().height);
        auto sample = std::make_unique<SampleBoard>();
        // Taken before the pointer is moved away. The object itself stays where it is, so the
        // looks below can still choose its answers, until the scene is closed.
        SampleBoard& board = *sample;
        // Starts without a connection, so no entries arrive before a look asks for them.
        board.state = SampleBoard::State::Unreachable;
        scene_.board->transport = std::move(sample);
        // The helpers inherited from the fixture work through ui_, so it must point to the scene
        // just built.
        ui_ = scene_.ui;
        harness_.UseSilentMusic();
        // The first look opens nothing and measures what is there, so the home screen has to be up
        // before it.
        RunUntil([this] { return dynamic_cast<HomeScreen*>(ui_->Current()) != nullptr; }, 4.0f);
        // The fitter installed below refers to this local object, so it must be taken out again
        // before the function ends.
        FontSet fonts;
        // What the drawer would install: the screens' shared text sizes measure with it.
        InstallTextFitter([&fonts](const Label& label, int pixelSize, int boxWidth, int boxHeight) {
            return FittingPixelSize(fonts, TextRequestFor(label, pixelSize, boxWidth, boxHeight));
        });
        // Opens something, gives it a second to settle and then measures the whole canvas, so
        // whatever is still shown underneath is measured too. Both kinds of findings get the
        // language and the look's name in front. Each look starts from what the one before left
        // behind, so their order counts.
        const auto look = [&](const std::string& where, const std::function<void()>& open) {
            open();
            Run(1.0f);
            std::vector<std::string> here;
            std::vector<Fitted> fitted;
            CollectOverflows(*scene_.canvas, fonts, here, fitted);
            CollectMixedSizes(fitted, here);
            const std::string at = language + " " + where + " ";
            for (const std::string& o : here) found.push_back(at + o);
        };
        look("home", [] {});
        look("map", [this] { Tap(Home()->levelsButton->GetNode()); });
        // Opened over the levels map that the look before reached.
        look("level-start", [this] { Popup<LevelStartPopup>()->Show(50); });
        GameScreen* game = ui_->Screen<GameScreen>();
        look("level", [&] {
            ui_->CloseAllPopups();
            game->PlayLevel(21);
        });
        // Needs the running level with no popup over it, as the last look left it: the back key
        // then pauses the game.
        look("pause", [this] { Back(); });
        look("booster", [this] {
            ui_->CloseAllPopups();
            Popup<BoosterPopup>()->Show(Booster::Refresh, {});
        });
        look("restart", [this] {
            ui_->CloseAllPopups();
            Popup<ConfirmPopup>()->Show(Loc::Get("restart_title"), Loc::Get("restart_message"), Loc::Get("restart"),
                                        Loc::Get("cancel"), {}, {});
        });
        look("second-chance", [this] {
            ui_->CloseAllPopups();
            Popup<SecondChancePopup>()->Show(
                true, [] {}, [] {});
        });
        look("level-won", [this] {
            ui_->CloseAllPopups();
            Popup<ResultPopup>()->ShowLevelWon(21, 3, true);
        });
        look("level-lost", [this] {
            ui_->CloseAllPopups();
            Popup<ResultPopup>()->ShowLevelLost(21, true);
        });
        look("classic", [&] {
            ui_->CloseAllPopups();
            game->PlayClassic(false);
        });
        // Shown over the classic game just started. Score and best are equal, as they are when a
        // game sets a new best.
        look("new-best", [this] { Popup<ResultPopup>()->ShowClassic(48210, 48210, true, "RF1-0-0"); });
        look("challenge", [&] {
            ui_->CloseAllPopups();
            game->PlayDailyChallenge();
        });
        // Uses the day the hand clock shows, so the result belongs to the challenge just started.
        look("challenge-result", [&] {
            Popup<ResultPopup>()->ShowDaily({LongDateDay, 48210, 148210, 948210, false, "RF1-0-0"});
        });
        look("statistics", [this] {
            ui_->CloseAllPopups();
            scene_.nav->openStatistics();
        });
        // The sample never answers in this state, so the waiting text is still there when the
        // second is over.
        look("board-loading", [&] {
            ui_->CloseAllPopups();
            board.state = SampleBoard::State::Silent;
            scene_.nav->openBoard();
        });
        // The popup is already open. Showing it again makes it ask anew, now without a connection.
        look("board-offline", [&] {
            board.state = SampleBoard::State::Unreachable;
            Popup<BoardPopup>()->Show(BoardPopup::Tab::Today);
        });
        // Makes sure the offline text was really what got measured. Otherwise the look could pass
        // with some other text in that place.
        EXPECT_EQ(Popup<BoardPopup>()->messageLabel->text, Loc::Get("board_offline"));
        // The state and the sharing choice are set before Show, which asks the board by them.
        look("board-empty", [&] {
            board.state = SampleBoard::State::Empty;
            BoardClient::Instance()->SetSharing(true);
            Popup<BoardPopup>()->Show(BoardPopup::Tab::Today);
        });
        // The board is still empty here and just the tab changes, since each day may have its own
        // text.
        look("board-empty-yesterday", [&] { Popup<BoardPopup>()->Show(BoardPopup::Tab::Yesterday); });
        look("board-full", [&] {
            board.state = SampleBoard::State::Full;
            Popup<BoardPopup>()->Show(BoardPopup::Tab::Today);
        });
        // The sample answers were read: a full top ten, the player's part below it, the player's line.
        EXPECT_TRUE(Shown(Popup<BoardPopup>()->topRows.back().node)) << language;
        EXPECT_TRUE(Shown(Popup<BoardPopup>()->aroundRows.back().node)) << language;
        EXPECT_EQ(Popup<BoardPopup>()->youLabel->text,
                  Loc::Format("board_you_rank", LongName, Loc::Number(SampleBoard::PlayerRank)));
        // Ranks below the top ten run to five digits: they keep the size of the top ten's.
        const std::string widestRank = Loc::Number(99'999);
        const Label& topRank = *Popup<BoardPopup>()->topRows.front().rank;
        // Two checks for each row: its label asks for the same size as the top ten's, and the
        // widest rank keeps that size in the row's own box.
        for (const BoardPopup::Row& row : Popup<BoardPopup>()->aroundRows) {
            EXPECT_EQ(row.rank->fontSize, topRank.fontSize) << language << " " << row.rank->text;
            TextRequest request = ScreenRequest(*row.rank);
            // The request is a copy, so the widest rank is measured without changing the label on
            // screen.
            request.text = widestRank;
            request.pixelSize = ScreenRequest(topRank).pixelSize;
            // A fit equal to the size asked for means that nothing was shrunk, which is stricter
            // than the share allowed elsewhere.
            EXPECT_EQ(FittingPixelSize(fonts, request), request.pixelSize) << language << " " << widestRank;
        }
        look("board-not-sharing", [&] {
            BoardClient::Instance()->SetSharing(false);
            Popup<BoardPopup>()->Show(BoardPopup::Tab::Yesterday);
        });
        look("board-settings", [this] {
            ui_->CloseAllPopups();
            scene_.nav->openBoardSettings();
        });
        // Five seconds outlast the one second a look waits, so the toast is still up when it is
        // measured.
        look("toast-board-name-now", [this] { ui_->ShowToast(Loc::Format("board_name_now", LongName), 5.0f); });
        look("toast-board-name-refused", [this] { ui_->ShowToast(Loc::Format("board_name_refused", LongName), 5.0f); });
        // A long game whose second move breaks the rules: its offer, its replay, its refusal.
        Core::SharedGame shared{{7, std::vector<Core::GameAction>(400, Core::GameAction{})}, 987654};
        // Goes through the encoded form, so the offer gets the game as it would from a code.
        look("code-offer", [&] {
            ui_->CloseAllPopups();
            SharedGames::Offer(*game, Core::EncodeGameCode(shared));
        });
        look("replay", [&] {
            ui_->CloseAllPopups();
            game->WatchReplay(shared);
        });
        // Opens nothing. Two more seconds, and the one every look adds, let the replay reach the
        // move it cannot play, and the refusal is measured.
        look("replay-refused", [this] { Run(2.0f); });
        look("save-reset", [this] {
            ui_->CloseAllPopups();
            Popup<ConfirmPopup>()->Show(Loc::Get("save_reset_title"), Loc::Get("save_reset_message"), Loc::Get("ok"),
                                        Loc::Get("support"), {}, {});
        });
        // Builds the message from a made-up record with wide figures, and leaves the player's own
        // record alone.
        look("save-restored", [this] {
            ui_->CloseAllPopups();
            PlayerData restored;
            restored.coins = 1234567;
            restored.stars.resize(119);
            // A fixed moment, apart from the hand clock, with the restored save thirty days older
            // than it.
            const int64_t now = 638'000'000'000'000'000;
            Popup<ConfirmPopup>()->Show(Loc::Get("save_restored"),
                                        RestoredSaveMessage(restored, now - 30 * Ticks::PerDay, now, 0), Loc::Get("ok"),
                                        Loc::Get("support"), {}, {});
        });
        look("transfer-confirm", [this] {
            ui_->CloseAllPopups();
            Popup<ConfirmPopup>()->Show(Loc::Get("transfer_title"),
                                        Loc::Format("transfer_confirm", Loc::Number(1234567), 120),
                                        Loc::Get("transfer_load"), Loc::Get("cancel"), {}, {});
        });
        look("settings", [this] {
            ui_->CloseAllPopups();
            Popup<SettingsPopup>()->Open();
        });
        look("help-1", [this] {
            ui_->CloseAllPopups();
            Popup<HowToPlayPopup>()->Open();
        });
        // Open shows page 1, so this starts at 2 and turns one page per look. With three pages it
        // adds "help-2" and "help-3". The popup must stay open in between, so nothing is closed
        // here.
        for (int page = 2; page <= Popup<HowToPlayPopup>()->PageCount(); ++page) {
            look("help-" + std::to_string(page), [this] { Popup<HowToPlayPopup>()->Next(); });
        }
        look("shop", [this] {
            ui_->CloseAllPopups();
            scene_.nav->openShop();
        });
        look("themes", [this] {
            ui_->CloseAllPopups();
            scene_.nav->openThemes();
        });
        // Works inside the themes popup that the look before opened, by tapping its second view's
        // tab as a player would.
        look("themes-backdrops",
             [this] { Tap(Popup<ThemesPopup>()->tabs->options[ThemesPopup::BackdropsTab]->GetNode()); });
        look("daily-reward", [this] {
            ui_->CloseAllPopups();
            scene_.nav->openDaily();
        });
        look("reward", [this] {
            ui_->CloseAllPopups();
            Popup<RewardPopup>()->Show(1234567, Loc::Format("day_reward", 7));
        });
        // Takes away the boosters and all stars in the record in memory. Later looks in this
        // language see the emptied record, while the next language loads and fills it again.
        look("booster-locked", [this] {
            ui_->CloseAllPopups();
            Data().boosters = {0, 0, 0};
            Data().stars.clear();
            Popup<BoosterPopup>()->Show(Booster::Pick, {});
        });
        // The list is built here, with the language in place. Holding confirm by reference is fine
        // because look calls the function before it returns.
        for (const auto& confirm : ConfirmPopups()) {
            look(confirm.first, [this, &confirm] {
                ui_->CloseAllPopups();
                confirm.second(*Popup<ConfirmPopup>());
            });
        }
        for (const std::string& key : ToastKeys) {
            // All popups are closed first, so a finding here comes from the toast or the screen
            // under it.
            look("toast-" + key, [this, key] {
                ui_->CloseAllPopups();
                ui_->ShowToast(Loc::Get(key), 5.0f);
            });
        }
        // This toast also carries a button, so its text has less room than a plain one.
        look("toast-theme-bought", [this] {
            ui_->ShowToast(Loc::Format("theme_bought_n", Loc::Get("backdrop_polar_night")), 5.0f, Loc::Get("undo"),
                           [] {});
        });
        look("toast-booster-unlocks", [this] { ui_->ShowToast(Loc::Format("booster_unlocks_at", 100), 5.0f); });
        // The date is put together first, from the day and the month's name, and then set into the
        // sentence, so both patterns add to the length.
        look("toast-daily-counts-for", [this] {
            ui_->ShowToast(Loc::Format("daily_counts_for", Loc::Format("date_day_month", 30, Loc::Get("month_9"))),
                           5.0f);
        });
        // The placeholder ads' cards once they can be closed, with their longest texts.
        look("interstitial", [this] {
            ui_->CloseAllPopups();
            scene_.adPlaceholder->ShowFullscreen(false, [](bool) {});
            Run(0.6f);
        });
        // A rewarded ad takes longer before it can be closed, hence 3.1 s in all.
        look("rewarded", [this] {
            scene_.adPlaceholder->ShowFullscreen(true, [](bool) {});
            Run(2.1f);
        });
        // The scene is closed while the fonts and the clock it may use still exist. After that the
        // configuration, the fitter and the clock are reset, since the last two refer to objects
        // that end with this function. The sample board must not be touched after the close.
        harness_.Close();
        GameConfig::Use(harness_.config);
        InstallTextFitter({});
        Clock::Install(nullptr);
        return found;
    }
};

TEST_P(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    // Declared before the loop, so it outlives every font set that Overflows creates.
    SdlLibrary sdl;
    std::vector<std::string> overflows;
    // The texts must be loaded before the list of languages is asked for.
    Loc::Load();
    const std::vector<std::string> languages = Loc::Codes();
    // A language that failed to load would otherwise go untested without a word. Whoever adds a
    // language has to raise this number.
    ASSERT_EQ(languages.size(), 10u);
    for (const std::string& language : languages) {
        for (const std::string& o : Overflows(language)) overflows.push_back(o);
    }
    // Everything is gathered first and reported as one failure per text, so a single run lists the
    // findings of all languages.
    for (const std::string& o : overflows) ADD_FAILURE() << o;
}

// The second size is exactly twice the first, so both have the same shape and differ in the pixels
// a text gets. The width becomes the end of the test's name, which must be unique and may hold no
// spaces or signs, so a further size needs a width of its own.
INSTANTIATE_TEST_SUITE_P(SmallAndLargePhone, TextFitTest, ::testing::Values(Screen{540, 960}, Screen{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
}  // namespace Rimefold
