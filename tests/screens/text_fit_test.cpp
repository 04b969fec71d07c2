// Every text on the screens and popups fits the box the scene gives it, in
// every language, at the sizes it is drawn at on a small and a large phone,
// without shrinking far below its size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backends/sdl/font_set.h"
#include "backends/sdl/sdl_library.h"
#include "backends/sdl/text_renderer.h"
#include "engine/button.h"
#include "data/game_clock.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "game/game_screen.h"
#include "game/shared_games.h"
#include "screens/navigator.h"
#include "loc/loc.h"
#include "screens/booster_popup.h"
#include "screens/how_to_play_popup.h"
#include "screens/level_start_popup.h"
#include "screens/levels_screen.h"
#include "platform/ticks.h"
#include "screens/restored_save_notice.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "screens/settings_popup.h"
#include "tests/screens/interface_test_scene.h"
#include "ui/confirm_popup.h"
#include "views/ad_placeholder_view.h"

namespace Rimefold {
namespace {

// A caption squeezed below this share of its size reads as a mistake: the
// language needs a shorter word there, not smaller type.
constexpr float MinShareOfSize = 0.6f;

// The labels under `node` that are shown and do not fit, as "path: text".
void CollectOverflows(const Node& node, FontSet& fonts, std::vector<std::string>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (const Label* label = node.GetComponent<Label>(); label != nullptr && !label->text.empty() &&
                                                         label->fontSize > 0 && label->color.a > 0) {
        const float scale = std::sqrt(std::fabs(node.LocalToWorldMatrix().Determinant()));
        const Rect r = node.LocalRect();
        const TextRequest request = TextRequestFor(*label, static_cast<int>(std::lround(label->fontSize * scale)),
                                                   static_cast<int>(r.width * scale + 0.5f),
                                                   static_cast<int>(r.height * scale + 0.5f));
        const int fit = FittingPixelSize(fonts, request);
        if (static_cast<float>(fit) < MinShareOfSize * static_cast<float>(request.pixelSize)) {
            out.push_back(node.Path() + ": \"" + label->text + "\" at " + std::to_string(fit) + " of " +
                          std::to_string(request.pixelSize) + " px");
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectOverflows(*node.Child(i), fonts, out);
}

// The daily challenge on 30 September, the longest month's name with a day of two digits.
class LongDate final : public Clock {
public:
    static constexpr int64_t Day = 738'792;
    int64_t UtcNowTicks() const override { return Day * Ticks::PerDay + 10 * Ticks::PerHour; }
    int64_t LocalOffsetTicks(int64_t) const override { return 0; }
    double RealTimeSeconds() const override { return system_.RealTimeSeconds(); }

private:
    SystemClock system_;
};

struct Screen {
    int width;
    int height;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << " × " << s.height; }

class TextFitTest : public InterfaceTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Opens one screen or popup after another in `language` and lists what overflows on each.
    std::vector<std::string> Overflows(const std::string& language) {
        std::vector<std::string> found;
        LongDate clock;
        Clock::Install(&clock);
        harness_.OpenStore();
        SaveManager::Load();
        Data().language = language;
        Data().stars.assign(12, 2);
        // Figures as wide as a keen player's, for the statistics and the daily challenge.
        Data().classicGames = 12345;
        Data().bestScore = 987654;
        Data().classicScoreTotal = int64_t{12345} * 98765;
        Data().classicScoredGames = 12345;
        Data().linesCleared = 1234567;
        Data().gemsCollected = 123456;
        Data().iceBroken = 123456;
        Data().dailyChallenges = 1234;
        Data().bestDailyScore = 987654;
        Data().dailyChallengeDay = GameClock::Today();
        Data().dailyChallengeBest = 987654;
        SaveRecord();
        harness_.BuildScene(GetParam().width, GetParam().height);
        ui_ = scene_.ui;
        harness_.UseSilentMusic();
        RunUntil([this] { return dynamic_cast<HomeScreen*>(ui_->Current()) != nullptr; }, 4.0f);
        FontSet fonts;
        const auto look = [&](const std::string& where, const std::function<void()>& open) {
            open();
            Run(1.0f);
            std::vector<std::string> here;
            CollectOverflows(*scene_.canvas, fonts, here);
            for (const std::string& o : here) found.push_back(language + " " + where + " " + o);
        };
        look("home", [] {});
        look("map", [this] { Tap(Home()->levelsButton->GetNode()); });
        look("level-start", [this] { Popup<LevelStartPopup>()->Show(50); });
        GameScreen* game = ui_->Screen<GameScreen>();
        look("level", [&] {
            ui_->CloseAllPopups();
            game->PlayLevel(21);
        });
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
            Popup<SecondChancePopup>()->Show(true, [] {}, [] {});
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
        look("new-best", [this] { Popup<ResultPopup>()->ShowClassic(48210, 48210, true, "RF1-0-0"); });
        look("challenge", [&] {
            ui_->CloseAllPopups();
            game->PlayDailyChallenge();
        });
        look("challenge-result", [&] {
            Popup<ResultPopup>()->ShowDaily({LongDate::Day, 48210, 148210, 948210, false, "RF1-0-0"});
        });
        look("statistics", [this] {
            ui_->CloseAllPopups();
            scene_.nav->openStatistics();
        });
        // A long game whose second move breaks the rules: its offer, its replay, its refusal.
        Core::SharedGame shared{{7, std::vector<Core::GameAction>(400, Core::GameAction{})}, 987654};
        look("code-offer", [&] {
            ui_->CloseAllPopups();
            SharedGames::Offer(*game, Core::EncodeGameCode(shared));
        });
        look("replay", [&] {
            ui_->CloseAllPopups();
            game->WatchReplay(shared);
        });
        look("replay-refused", [this] { Run(2.0f); });
        look("save-reset", [this] {
            ui_->CloseAllPopups();
            Popup<ConfirmPopup>()->Show(Loc::Get("save_reset_title"), Loc::Get("save_reset_message"), Loc::Get("ok"),
                                        Loc::Get("support"), {}, {});
        });
        look("save-restored", [this] {
            ui_->CloseAllPopups();
            PlayerData restored;
            restored.coins = 1234567;
            restored.stars.resize(119);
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
        for (int page = 2; page <= Popup<HowToPlayPopup>()->PageCount(); ++page) {
            look("help-" + std::to_string(page), [this] { Popup<HowToPlayPopup>()->Next(); });
        }
        // The placeholder ads' cards once they can be closed, with their longest texts.
        look("interstitial", [this] {
            ui_->CloseAllPopups();
            scene_.adPlaceholder->ShowFullscreen(false, [](bool) {});
            Run(0.6f);
        });
        look("rewarded", [this] {
            scene_.adPlaceholder->ShowFullscreen(true, [](bool) {});
            Run(2.1f);
        });
        harness_.Close();
        Clock::Install(nullptr);
        return found;
    }
};

TEST_P(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    SdlLibrary sdl;
    std::vector<std::string> overflows;
    Loc::Load();
    const std::vector<std::string> languages = Loc::Codes();
    ASSERT_EQ(languages.size(), 10u);
    for (const std::string& language : languages) {
        for (const std::string& o : Overflows(language)) overflows.push_back(o);
    }
    for (const std::string& o : overflows) ADD_FAILURE() << o;
}

INSTANTIATE_TEST_SUITE_P(SmallAndLargePhone, TextFitTest, ::testing::Values(Screen{540, 960}, Screen{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
}  // namespace Rimefold
