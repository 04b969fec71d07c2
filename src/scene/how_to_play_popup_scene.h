// The help's nodes and look: one page per idea, each a small animated board
// (or the pictures of the boosters and of a level's goals and stars) over a
// short line, with dots for the pages and back and next buttons.
#pragma once

namespace Rimefold {

class HowToPlayPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, registers it with s.ui and fills the
// navigator's openHelp (the home screen, the pause and settings popups).
HowToPlayPopup* BuildHowToPlayPopup(InterfaceScene& s);

}  // namespace Rimefold
