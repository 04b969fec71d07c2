/*
 * Opens one named screen or popup with made-up content, for taking pictures of it.
 * AddScreenPreview puts a PreviewDirector on a new root node, and its update then polls each frame
 * until the current screen is the home screen. It opens the sample once and does nothing from then
 * on. If the start-up node has no components, the director first loads the save and shows the home
 * screen itself. Popups that display coins take them from the wallet's pending amount, so that is
 * set before they open.
 */
#include "app/rimefold/screen_preview.h"

#include <string>

#include "core/daily_seed.h"
#include "core/game_code.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/wallet.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "loc/loc.h"
#include "scene/interface_scene.h"
#include "screens/daily_reward_popup.h"
#include "screens/home_screen.h"
#include "screens/how_to_play_popup.h"
#include "screens/loading_screen.h"
#include "screens/navigator.h"
#include "screens/restored_save_notice.h"
#include "screens/result_popup.h"
#include "screens/reward_popup.h"
#include "screens/second_chance_popup.h"
#include "screens/shop_popup.h"
#include "screens/themes_popup.h"
#include "screens/settings_popup.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"
#include "views/ad_placeholder_view.h"

namespace Rimefold {
namespace {

// Waits for the home screen, then opens the named screen or popup. Without a
// start-up object in the scene it loads the record and shows the screens itself.
class PreviewDirector : public Behaviour {
public:
    std::string name;
    // Must not be null: the update reads its component count without a check. A count of zero
    // means that no start-up will bring up the home screen.
    Node* startup = nullptr;
    Navigator* nav = nullptr;
    AdPlaceholderView* ads = nullptr;  // null in builds without placeholder ads

    // Until the home screen is current, each call returns early and tries again in the next frame.
    // `done_` is set before Open, so the sample opens once even if the home screen comes back
    // later.
    void OnUpdate() override {
        UIManager* ui = UIManager::Instance();
        if (done_ || ui == nullptr) return;
        if (startup->ComponentCount() == 0) StandIn(*ui);
        if (dynamic_cast<HomeScreen*>(ui->Current()) == nullptr) return;
        done_ = true;
        Open(*ui);
    }

private:
    // May run in several frames, so each step first checks that it is still needed: the save is
    // loaded only if there is none, and a screen is shown only if none is current.
    void StandIn(UIManager& ui) {
        if (SaveManager::Data() == nullptr) SaveManager::Load();
        // The loading screen is itself the sample here. The home screen is not shown after it, so
        // the update never reaches Open and the bar stays at 0.55.
        if (name == "loading") {
            if (ui.Current() == nullptr) ui.Show<LoadingScreen>(true)->SetProgress(0.55f);
            return;
        }
        if (ui.Current() == nullptr) ui.Show<HomeScreen>(true);
    }

    // Claims what was pending before setting the sample amount, so the two do not mix. With 0
    // coins, as for "level-lost", it stops after the claim; without a loaded record nothing new is
    // set either.
    static void SetPending(int64_t coins) {
        const PlayerData* data = SaveManager::Data();
        Wallet::ClaimPending();
        if (data != nullptr && coins > 0) Wallet::SetPending(coins, "preview");
    }

    // Compares names one by one; a name without a branch opens nothing. Each new entry in
    // ShowNames therefore needs a branch here, unless showing the home screen is enough.
    void Open(UIManager& ui) {
        // Whatever the home screen opened by itself would cover the sample.
        if (name != "home") ui.CloseAllPopups();
        if (name == "level-won") {
            SetPending(150);
            ui.Get<ResultPopup>()->ShowLevelWon(7, 2, true);
        } else if (name == "level-lost") {
            SetPending(0);
            ui.Get<ResultPopup>()->ShowLevelLost(12, false);
        } else if (name == "classic" || name == "new-best") {
            SetPending(85);
            const bool best = name == "new-best";
            // "new-best" uses 48210 for the score as well as for the figure beside it, while
            // "classic" sets 12480 against 48210. The same score goes into the game code, so popup
            // and code agree.
            const int32_t score = best ? 48210 : 12480;
            ui.Get<ResultPopup>()->ShowClassic(score, 48210, best, Core::EncodeGameCode({{12345, {}}, score}));
        } else if (name == "challenge") {
            // The director may have no navigator, and the navigator's callback may be unset; in
            // both cases nothing opens. The other branches that go through `nav` follow the same
            // rule.
            if (nav != nullptr && nav->playDailyChallenge) nav->playDailyChallenge();
        } else if (name == "challenge-result") {
            SetPending(85);
            // Read once, so that the date shown and the seed inside the code belong to the same
            // day.
            const int64_t today = GameClock::Today();
            ui.Get<ResultPopup>()->ShowDaily(
                {today, 12480, 15210, 48210, false, Core::EncodeGameCode({{Core::DailySeed(today), {}}, 12480})});
        } else if (name == "board") {
            if (nav != nullptr && nav->openBoard) nav->openBoard();
        } else if (name == "board-settings") {
            if (nav != nullptr && nav->openBoardSettings) nav->openBoardSettings();
        } else if (name == "reward") {
            SetPending(250);
            ui.Get<RewardPopup>()->ShowPending(Loc::Get("welcome_back"));
        } else if (name == "second-chance") {
            // Both callbacks are empty, so answering the popup starts nothing.
            ui.Get<SecondChancePopup>()->Show(true, [] {}, [] {});
        } else if (name == "save-reset") {
            ui.Get<ConfirmPopup>()->Show(Loc::Get("save_reset_title"), Loc::Get("save_reset_message"), Loc::Get("ok"),
                                         Loc::Get("support"), {}, {});
        } else if (name == "save-restored") {
            ui.Get<ConfirmPopup>()->Show(Loc::Get("save_restored"), RestoredSaveMessage(*SaveManager::Data(), 0, 0, 0),
                                         Loc::Get("ok"), Loc::Get("support"), {}, {});
        } else if (name == "toast") {
            ui.ShowToast(Loc::Get("save_failing"), 3.0f);
        } else if (name == "settings") {
            ui.Get<SettingsPopup>()->Open();
        } else if (name.rfind("help-", 0) == 0) {
            auto* help = ui.Get<HowToPlayPopup>();
            help->Open();
            // Open is taken to start at page 1, so page N needs N - 1 steps: "help-4" gives 4 and
            // calls Next three times. stoi throws if no number follows the dash, which the names
            // in ShowNames rule out.
            for (int page = std::stoi(name.substr(5)); page > 1; --page) help->Next();
        } else if (name == "statistics") {
            if (nav != nullptr && nav->openStatistics) nav->openStatistics();
        } else if (name == "map") {
            if (nav != nullptr && nav->showLevels) nav->showLevels();
        } else if (name == "interstitial" || name == "rewarded") {
            // Without placeholder ads in the build there is nothing to show, and the home screen
            // stays.
            if (ads != nullptr) ads->ShowFullscreen(name == "rewarded", [](bool) {});
        } else if (name == "daily") {
            ui.Get<DailyRewardPopup>()->Open();
        } else if (name == "shop") {
            ui.Get<ShopPopup>()->Open();
        } else if (name == "themes") {
            ui.Get<ThemesPopup>()->Open();
        }
    }

    bool done_ = false;
};

}  // namespace

// The name is copied into the director, so the caller's text need not outlive this call. The
// scene's pointers are kept as they are and must stay valid while the director updates.
void AddScreenPreview(InterfaceScene& scene, std::string_view name) {
    Node* node = scene.canvas->GetScene()->CreateRoot("Preview");
    auto* director = node->AddComponent<PreviewDirector>();
    director->name = std::string(name);
    director->startup = scene.startup;
    director->nav = scene.nav;
    director->ads = scene.adPlaceholder;
}

}  // namespace Rimefold
