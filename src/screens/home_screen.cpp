/*
 * Runs the main menu, where buttons lead out through the std::function entries of Navigator and
 * captions are drawn from the player record. Clicks are wired once in OnCreate. Each OnShow starts
 * the music and banner, calls Refresh, animates the logo and finally opens at most one popup.
 * Refresh reads the record and Navigator afresh and may be called at any time, with defaults when
 * no record is loaded; a language change and a daily reward claim use it too.
 */
#include "screens/home_screen.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "data/statistics.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "platform/clock.h"
#include "screens/navigator.h"
#include "screens/restored_save_notice.h"
#include "screens/reward_popup.h"
#include "screens/support_mail.h"
#include "ui/accessibility.h"
#include "ui/button_usable.h"
#include "ui/confirm_popup.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

void SetShown(Button* button, bool shown) {
    if (button != nullptr) button->GetNode()->SetActive(shown);
}

// Runs a Navigator entry when it is set.
std::function<void()> Door(Navigator* nav, std::function<void()> Navigator::*entry) {
    // The entry is read at the click, so it may be filled in after wiring. The nav pointer itself
    // is copied here, so it must be set before OnCreate; a null one leaves the button without
    // effect for good.
    return [nav, entry] {
        if (nav != nullptr && nav->*entry) (nav->*entry)();
    };
}

}  // namespace

void HomeScreen::OnCreate() {
    UIScreen::OnCreate();
    WireButtons();
}

void HomeScreen::WireButtons() {
    // Slots index clicks_, which holds 11 subscriptions, so a new button needs its own slot number
    // and a larger array.
    auto wire = [this](size_t slot, Button* button, std::function<void()> action) {
        if (button != nullptr) clicks_[slot] = button->onClick.Subscribe(std::move(action));
    };
    // playClassic takes an argument, which Door cannot pass, so this one has its own lambda.
    wire(0, classicButton, [this] {
        if (nav != nullptr && nav->playClassic) nav->playClassic(true);
    });
    wire(1, levelsButton, Door(nav, &Navigator::showLevels));
    wire(2, settingsButton, Door(nav, &Navigator::openSettings));
    wire(3, shopButton, Door(nav, &Navigator::openShop));
    wire(4, themesButton, Door(nav, &Navigator::openThemes));
    wire(5, dailyButton, Door(nav, &Navigator::openDaily));
    wire(6, helpButton, Door(nav, &Navigator::openHelp));
    wire(7, challengeButton, Door(nav, &Navigator::playDailyChallenge));
    wire(8, statsButton, Door(nav, &Navigator::openStatistics));
    wire(9, pasteButton, Door(nav, &Navigator::playPastedCode));
    wire(10, boardButton, Door(nav, &Navigator::openBoard));
}

void HomeScreen::OnEnable() {
    languageChanged_ = Loc::Changed.Subscribe([this] { Refresh(); });
}

void HomeScreen::OnDisable() { languageChanged_.Reset(); }

void HomeScreen::OnShow() {
    AudioManager::PlayMenuMusic();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(true);
    Refresh();
    if (logo != nullptr) {
        // Ends a scale tween still running from an earlier show, which would otherwise fight with
        // the new one over the same logo.
        Tween::Kill(logo);
        if (Accessibility::ReducedMotion()) {
            // Set outright rather than left as it is, since a killed tween may have stopped at
            // some other scale.
            logo->SetLocalScale(1.0f);
        } else {
            logo->SetLocalScale(0.85f);
            TweenExt::TweenScale(logo, 1.0f, 0.6f, Ease::OutElastic);
        }
    }
    // Comes last, so that the menu behind the popup is already up to date.
    OpenFirstDuePopup();
}

void HomeScreen::Refresh() {
    const PlayerData* data = SaveManager::Data();
    // A door whose destination this scene was built without stays shut.
    const bool haveLevels = nav != nullptr && static_cast<bool>(nav->showLevels);
    SetUsable(levelsButton, haveLevels, 0.6f);
    SetShown(settingsButton, nav != nullptr && nav->openSettings);
    SetShown(shopButton, nav != nullptr && nav->openShop);
    SetShown(themesButton, nav != nullptr && nav->openThemes);
    SetShown(dailyButton, nav != nullptr && nav->openDaily);
    SetShown(helpButton, nav != nullptr && nav->openHelp);
    SetShown(challengeButton, nav != nullptr && nav->playDailyChallenge);
    SetShown(statsButton, nav != nullptr && nav->openStatistics);
    SetShown(pasteButton, nav != nullptr && nav->playPastedCode);
    SetShown(boardButton, nav != nullptr && nav->openBoard);

    if (classicLabel != nullptr) {
        const bool saved = data != nullptr && !data->savedClassic.empty();
        classicLabel->text = Loc::Get(saved ? "continue" : "classic");
    }
    if (levelsLabel != nullptr) {
        const int next = data != nullptr ? data->NextLevel() : 1;
        // The caption stops at the last level: with 50 levels, a next level of 51 still reads 50.
        // An empty configuration counts as one level, so the number never drops to 0 through the
        // count.
        const int count = std::max(1, GameConfig::I().LevelCount());
        levelsLabel->text = Loc::Format("level_n", std::min(next, count));
    }
    if (bestLabel != nullptr) bestLabel->text = Loc::Number(data != nullptr ? data->bestScore : 0);
    if (challengeLabel != nullptr) {
        const int32_t today = data != nullptr ? Statistics::ChallengeBestOn(*data, GameClock::Today()) : 0;
        // Without a score for today the label explains the challenge instead of showing a zero.
        challengeLabel->text = today > 0 ? Loc::Format("daily_best_n", Loc::Number(today)) : Loc::Get("daily_same_deal");
    }
    if (dailyBadge != nullptr) dailyBadge->SetActive(nav != nullptr && nav->DailyAvailable());
}

// The order of the checks is the priority, and each case returns so that popups do not stack.
// Pending coins end the search even if no RewardPopup is found; the later cases then wait for
// another show.
void HomeScreen::OpenFirstDuePopup() {
    const PlayerData* data = SaveManager::Data();
    UIManager* ui = UIManager::Instance();
    if (data == nullptr || ui == nullptr) return;
    if (data->pendingCoins > 0) {
        if (auto* reward = ui->Get<RewardPopup>()) reward->ShowPending(Loc::Get("welcome_back"));
        return;
    }
    // This branch is taken once a run, so on the next show the daily reward gets its turn.
    if (!noticeShown && (SaveManager::RejectedOnLoad() || SaveManager::RestoredOnLoad())) {
        ShowSaveNotice();
        return;
    }
    // One finished classic game or one won level is enough; a brand-new player is not met by the
    // daily popup.
    const bool playedBefore = data->classicGames + data->levelsWon >= 1;
    if (playedBefore && nav != nullptr && nav->DailyAvailable() && nav->openDaily) nav->openDaily();
}

void HomeScreen::ShowSaveNotice() {
    // Set before the lookups, so the notice counts as shown even when there is no popup to show it
    // in.
    noticeShown = true;
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    auto* confirm = ui->Get<ConfirmPopup>();
    if (confirm == nullptr) return;
    // Restored is tested first and wins if both flags are set. This branch dereferences the player
    // record, so one must be loaded; OpenFirstDuePopup checks that before calling.
    if (SaveManager::RestoredOnLoad()) {
        // One reading of the time serves both the message and the local offset, so the two belong
        // to the same moment.
        const int64_t now = Clock::Current().UtcNowTicks();
        const std::string message = RestoredSaveMessage(*SaveManager::Data(), SaveManager::RestoredSaveTime(), now,
                                                        Clock::Current().LocalOffsetTicks(now));
        confirm->Show(Loc::Get("save_restored"), message, Loc::Get("ok"), Loc::Get("support"), {},
                      [] { SupportMail::Open("save restored"); });
        return;
    }
    // As with the restored notice, the first button has an empty action and the second opens a
    // support mail, with a subject text that tells the two cases apart.
    confirm->Show(Loc::Get("save_reset_title"), Loc::Get("save_reset_message"), Loc::Get("ok"), Loc::Get("support"),
                  {}, [] { SupportMail::Open("save reset"); });
}

}  // namespace Rimefold
