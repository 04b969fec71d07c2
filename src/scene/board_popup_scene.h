// The daily board popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class BoardPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, registers it with s.ui and opens it from the
// navigator's openBoard; only while a board is configured (s.board).
BoardPopup* BuildBoardPopup(InterfaceScene& s);

}  // namespace Rimefold
