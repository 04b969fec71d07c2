// The reward popup's nodes, layout and look: rays, a coin and the claim button.
#pragma once

namespace Rimefold {

class RewardPopup;
struct InterfaceScene;

// Builds it under s.popups or s.screens, inactive, and registers it with s.ui.
RewardPopup* BuildRewardPopup(InterfaceScene& s);

}  // namespace Rimefold
