// The daily reward popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class DailyRewardPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, and registers it with s.ui.
DailyRewardPopup* BuildDailyRewardPopup(InterfaceScene& s);

}  // namespace Rimefold
