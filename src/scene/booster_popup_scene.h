// The booster popup's nodes and look: the booster's picture on a snowy disc,
// its name and what it does, the gold buy button with the pack size and its
// price, and the ad button below it.
#pragma once

namespace Rimefold {

class BoosterPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, and registers it with s.ui.
BoosterPopup* BuildBoosterPopup(InterfaceScene& s);

}  // namespace Rimefold
