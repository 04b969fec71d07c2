// The themes popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class ThemesPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, and registers it with s.ui.
ThemesPopup* BuildThemesPopup(InterfaceScene& s);

}  // namespace Rimefold
