// SettingsPopup: the switches for sound, music, vibration, colour-blind marks and
// reduced motion, the language
// button, the way to the help, the ad network's privacy options (only where
// the network asks for them), moving the progress to another device with a
// transfer code, rating the game, the policy and terms pages, a mail to support,
// and the product's name and version.
//
// The scene sets every reference and `nav` before the first frame; optional
// ones may stay null. Each switch saves the record at once.
#pragma once

#include <array>
#include <string_view>

#include "platform/event.h"
#include "ui/ui_popup.h"

namespace Rimefold {

class Button;
class Label;
class Navigator;
class ToggleSwitch;

class SettingsPopup : public UIPopup {
public:
    ToggleSwitch* soundToggle = nullptr;
    ToggleSwitch* musicToggle = nullptr;
    ToggleSwitch* vibrationToggle = nullptr;
    ToggleSwitch* marksToggle = nullptr;   // optional: colour-blind marks on the blocks
    ToggleSwitch* motionToggle = nullptr;  // optional: reduced motion
    Button* languageButton = nullptr;
    Label* languageLabel = nullptr;  // optional
    Button* howToButton = nullptr;
    Node* howToIcon = nullptr;      // optional: left out while the button is halved, for the caption's room
    Button* boardButton = nullptr;  // optional: the player on the daily board, while one is configured
    float rowGap = 24.0f;           // between the help and board buttons when both show
    Button* privacyOptionsButton = nullptr;
    Button* rateButton = nullptr;
    Button* policyButton = nullptr;
    Button* termsButton = nullptr;
    Button* supportButton = nullptr;
    Button* transferCopyButton = nullptr;   // optional: the record as a transfer code to the clipboard
    Button* transferPasteButton = nullptr;  // optional: a transfer code from the clipboard
    Label* versionLabel = nullptr;  // optional
    // The privacy options row's share of the panel, taken away while the row is hidden.
    float privacyRowHeight = 132.0f;
    // The panel's height with every row shown; measured at the first opening.
    float fullHeight = -1.0f;

    Navigator* nav = nullptr;  // openHelp

    void OnCreate() override;
    // Shows the stored switches (silently), the privacy row as the ad network
    // asks, the version and the language.
    void OnOpen() override;
    void OnEnable() override;
    void OnDisable() override;

    // The language button names the current language in that language.
    void RefreshLanguage();

    // The store page of the game.
    static void Rate();
    // A mail to support; the home screen's save notice passes "save reset".
    static void OpenSupportMail(std::string_view topic);

private:
    void WireSwitches();
    void WireButtons();
    // Shows the privacy row exactly when the ad network asks for it; the panel
    // loses the row's height while it is hidden.
    void ApplyPrivacyRow();
    // The help button takes the row alone, or shares it with the board button.
    void ApplyBoardButton();
    float howToWidth_ = 0.0f;
    float captionRoom_ = 0.0f;  // the help caption's inset beside its icon

    Subscription soundChanged_;
    Subscription musicChanged_;
    Subscription vibrationChanged_;
    Subscription marksChanged_;
    Subscription motionChanged_;
    Subscription adsChanged_;
    std::array<Subscription, 10> clicks_;  // one per button, in field order
};

}  // namespace Rimefold
