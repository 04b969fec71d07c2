// The pause popup's nodes and look: resume as the big button, restart and
// home side by side, help, and the sound and music switches on a frosted card.
#pragma once

namespace Rimefold {

class PausePopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, and registers it with s.ui.
PausePopup* BuildPausePopup(InterfaceScene& s);

}  // namespace Rimefold
