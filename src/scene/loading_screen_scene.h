// The loading screen's nodes, layout and look: the logo, the bar and the version.
#pragma once

namespace Rimefold {

class LoadingScreen;
struct InterfaceScene;

// Builds it under s.popups or s.screens, inactive, and registers it with s.ui.
LoadingScreen* BuildLoadingScreen(InterfaceScene& s);

}  // namespace Rimefold
