// The generic two-button confirmation's nodes, layout and look.
#pragma once

namespace Rimefold {

class ConfirmPopup;
struct InterfaceScene;

// Builds it under s.popups or s.screens, inactive, and registers it with s.ui.
ConfirmPopup* BuildConfirmPopup(InterfaceScene& s);

}  // namespace Rimefold
