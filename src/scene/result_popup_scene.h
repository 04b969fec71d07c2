// The result popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class ResultPopup;
struct InterfaceScene;

// Builds it under s.popups or s.screens, inactive, and registers it with s.ui.
ResultPopup* BuildResultPopup(InterfaceScene& s);

}  // namespace Rimefold
