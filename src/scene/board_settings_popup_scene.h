// The board settings popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class BoardSettingsPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, registers it with s.ui and opens it from the
// navigator's openBoardSettings; only while a board is configured (s.board).
BoardSettingsPopup* BuildBoardSettingsPopup(InterfaceScene& s);

}  // namespace Rimefold
