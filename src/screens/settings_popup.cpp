/*
 * Connects the settings panel's switches and buttons to the player record, the audio, the ads and
 * the pages they open. OnCreate subscribes to the controls; OnOpen then copies the record into the
 * switches and lays out the rows that depend on nav or the ad network. The sound, music and
 * vibration switches write through Store, the two accessibility switches through Accessibility.
 * Full sizes are measured once, before the first change, and later layouts are derived from them,
 * so opening the popup again never shrinks a row twice.
 */
#include "screens/settings_popup.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "audio/haptics.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/application.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "platform/log.h"
#include "screens/app_info.h"
#include "screens/navigator.h"
#include "screens/support_mail.h"
#include "screens/transfer_flow.h"
#include "ui/accessibility.h"
#include "ui/toggle_switch.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// Opens a page of the configuration; a refused or empty address is logged, nothing else happens.
void OpenPage(const std::string& url, const char* what) {
    if (!Application::OpenUrl(url)) Log::Warning(std::string("[UI] Could not open the ") + what + ": " + url);
}

// Stores one switch of the player record and saves at once.
void Store(bool PlayerData::*setting, bool on) {
    // The member pointer lets one function serve several switches. Without a record the change is
    // dropped and nothing is saved.
    PlayerData* data = SaveManager::Data();
    if (data == nullptr) return;
    data->*setting = on;
    SaveManager::Save();
}

}  // namespace

void SettingsPopup::OnCreate() {
    UIPopup::OnCreate();
    WireSwitches();
    WireButtons();
}

void SettingsPopup::WireSwitches() {
    if (soundToggle != nullptr) {
        soundChanged_ = soundToggle->Changed.Subscribe([](bool on) { Store(&PlayerData::sound, on); });
    }
    if (musicToggle != nullptr) {
        musicChanged_ = musicToggle->Changed.Subscribe([](bool on) {
            Store(&PlayerData::music, on);
            // Comes after Store, so the record already holds the new value when the music is
            // refreshed.
            AudioManager::RefreshMusic();
        });
    }
    if (vibrationToggle != nullptr) {
        vibrationChanged_ = vibrationToggle->Changed.Subscribe([](bool on) {
            Store(&PlayerData::vibration, on);
            // A sample of what the player just switched on.
            if (on) Haptics::Play(HapticStrength::Medium);
        });
    }
    // Both take effect at once on every open screen (Accessibility announces them).
    if (marksToggle != nullptr) marksChanged_ = marksToggle->Changed.Subscribe(&Accessibility::SetColorBlindMarks);
    if (motionToggle != nullptr) motionChanged_ = motionToggle->Changed.Subscribe(&Accessibility::SetReducedMotion);
}

void SettingsPopup::WireButtons() {
    // Each button needs a slot of its own, since a second use would overwrite the first
    // subscription. The slots run from 0 to 9 and fill clicks_ exactly; another button needs a
    // larger array.
    auto wire = [this](size_t slot, Button* button, std::function<void()> action) {
        if (button != nullptr) clicks_[slot] = button->onClick.Subscribe(std::move(action));
    };
    wire(0, languageButton, [this] {
        const std::string code = Loc::NextLanguage();
        if (PlayerData* data = SaveManager::Data()) {
            data->language = code;
            SaveManager::Save();
        }
        // Runs with or without a record, because the label's text comes from Loc and not from the
        // stored code.
        RefreshLanguage();
    });
    wire(1, howToButton, [this] {
        // Checked at the click and not while wiring, so nav and its callback may be set after
        // OnCreate.
        if (nav != nullptr && nav->openHelp) nav->openHelp();
    });
    wire(2, privacyOptionsButton, [] {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowPrivacyOptions();
    });
    wire(3, rateButton, [] { Rate(); });
    wire(4, policyButton, [] { OpenPage(GameConfig::I().privacyPolicyUrl, "privacy policy"); });
    wire(5, termsButton, [] { OpenPage(GameConfig::I().termsUrl, "terms"); });
    wire(6, supportButton, [] { OpenSupportMail(""); });
    wire(7, transferCopyButton, [] {
        if (UIManager* ui = UIManager::Instance()) TransferFlow::Copy(*ui);
    });
    wire(8, transferPasteButton, [] {
        if (UIManager* ui = UIManager::Instance()) TransferFlow::Paste(*ui);
    });
    wire(9, boardButton, [this] {
        if (nav != nullptr && nav->openBoardSettings) nav->openBoardSettings();
    });
}

void SettingsPopup::OnOpen() {
    // The switches are set silently: a Changed event here would save the record again for values
    // just read from it, and would play the vibration sample on opening.
    const PlayerData* data = SaveManager::Data();
    // No record counts as everything on, as the audio and the haptics assume.
    if (soundToggle != nullptr) soundToggle->Set(data == nullptr || data->sound, true);
    if (musicToggle != nullptr) musicToggle->Set(data == nullptr || data->music, true);
    if (vibrationToggle != nullptr) vibrationToggle->Set(data == nullptr || data->vibration, true);
    // Marks and reduced motion are the other way round: without a record they show as off.
    if (marksToggle != nullptr) marksToggle->Set(data != nullptr && data->colorBlindMarks, true);
    if (motionToggle != nullptr) motionToggle->Set(data != nullptr && data->reducedMotion, true);
    if (howToButton != nullptr) howToButton->GetNode()->SetActive(nav != nullptr && static_cast<bool>(nav->openHelp));
    ApplyBoardButton();

    ApplyPrivacyRow();
    if (versionLabel != nullptr) versionLabel->text = AppInfo::ProductName() + " v" + AppInfo::Version();
    RefreshLanguage();
}

void SettingsPopup::ApplyBoardButton() {
    if (howToButton == nullptr || boardButton == nullptr) return;
    Node* how = howToButton->GetNode();
    // Measured before the first resize; a later reading could take the halved width for the full
    // one.
    if (howToWidth_ <= 0.0f) howToWidth_ = how->SizeDelta().x;
    const bool board = nav != nullptr && static_cast<bool>(nav->openBoardSettings);
    boardButton->GetNode()->SetActive(board);
    // With a full width of 600 and a gap of 24, each half is 288 wide. The help button's centre
    // moves to -156, so its right edge ends at -12, half the gap left of the middle.
    const float width = board ? (howToWidth_ - rowGap) / 2 : howToWidth_;
    how->SetSizeDelta({width, how->SizeDelta().y});
    how->SetAnchoredPosition({board ? -(width + rowGap) / 2 : 0.0f, how->AnchoredPosition().y});
    if (howToIcon == nullptr) return;
    howToIcon->SetActive(!board);
    // The caption keeps room for the icon on both sides; halved, it takes the whole face.
    Node* caption = howToIcon->Parent()->Find("Caption");
    // The caption is found by its node name beside the icon; if that name changes in the scene,
    // the insets are left as they are.
    if (caption == nullptr) return;
    if (captionRoom_ <= 0.0f) captionRoom_ = caption->OffsetMin().x;
    const float room = board ? 0.0f : captionRoom_;
    caption->SetOffsetMin({room, caption->OffsetMin().y});
    // The right offset is the negated left one, which keeps the caption centred: an inset of 80
    // gives 80 and -80.
    caption->SetOffsetMax({-room, caption->OffsetMax().y});
}

void SettingsPopup::OnEnable() {
    UIPopup::OnEnable();
    // The network may stop asking once its form has been answered.
    adsChanged_ = AdsManager::Changed.Subscribe([this] {
        // A closed popup can skip this, as OnOpen applies the row again.
        if (IsOpen()) ApplyPrivacyRow();
    });
}

void SettingsPopup::OnDisable() {
    // Dropped while disabled; OnEnable subscribes anew.
    adsChanged_.Reset();
    UIPopup::OnDisable();
}

// No ads manager counts as not required. The height is worked out from fullHeight and not from the
// current height, so repeated calls give the same result: 1500 becomes 1368 with the row hidden,
// and 1500 again once it shows. A negative fullHeight means it has not been measured yet.
void SettingsPopup::ApplyPrivacyRow() {
    const AdsManager* ads = AdsManager::Instance();
    const bool required = ads != nullptr && ads->PrivacyOptionsRequired();
    if (privacyOptionsButton != nullptr) privacyOptionsButton->GetNode()->SetActive(required);
    if (panel == nullptr) return;
    if (fullHeight < 0) fullHeight = panel->Size().y;
    panel->SetSize({panel->Size().x, required ? fullHeight : fullHeight - privacyRowHeight});
}

void SettingsPopup::RefreshLanguage() {
    if (languageLabel != nullptr) languageLabel->text = Loc::Get("language_name");
}

void SettingsPopup::Rate() { OpenPage(GameConfig::I().androidStoreUrl, "store page"); }

void SettingsPopup::OpenSupportMail(std::string_view topic) { SupportMail::Open(topic); }

}  // namespace Rimefold
