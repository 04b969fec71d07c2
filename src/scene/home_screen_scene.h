// The home screen's nodes, layout and look.
#pragma once

namespace Rimefold {

class HomeScreen;
struct InterfaceScene;

// Builds it under s.popups or s.screens, inactive, and registers it with s.ui.
HomeScreen* BuildHomeScreen(InterfaceScene& s);

}  // namespace Rimefold
