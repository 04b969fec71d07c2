// The settings popup's nodes and look: the switches and the language on a
// frosted card, the help, privacy options, rating and support buttons, the
// policy and terms links and the version, laid out from one list of rows.
#pragma once

namespace Rimefold {

class SettingsPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, registers it with s.ui and fills the
// navigator's openSettings.
SettingsPopup* BuildSettingsPopup(InterfaceScene& s);

}  // namespace Rimefold
