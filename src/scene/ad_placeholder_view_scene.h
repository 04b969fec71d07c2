// The placeholder ads' overlay: the banner strip at the bottom of the screen
// and the full-screen countdown card, on the canvas above every screen,
// popup and toast.
#pragma once

namespace Rimefold {

class AdPlaceholderView;
struct InterfaceScene;

AdPlaceholderView* BuildAdPlaceholderView(InterfaceScene& s);

}  // namespace Rimefold
