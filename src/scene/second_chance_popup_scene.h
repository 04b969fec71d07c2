// The second-chance popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class SecondChancePopup;
struct InterfaceScene;

// Builds it under s.popups or s.screens, inactive, and registers it with s.ui.
SecondChancePopup* BuildSecondChancePopup(InterfaceScene& s);

}  // namespace Rimefold
