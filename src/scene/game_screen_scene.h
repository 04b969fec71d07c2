// The game screen's nodes, layout and look: the top bar (pause, title, score,
// best), the goal panel of a level, the board, the tray, the booster bar and
// the layers that cheers, points and flying goal pictures use.
#pragma once

namespace Rimefold {

class GameScreen;
class UIBurst;
struct InterfaceScene;

// Builds it under s.screens, inactive, registers it with s.ui and fills the
// Navigator's ways into a game. `burst` (may be null) receives the board's
// particles, the cheers' sparkles and the confetti of a won level.
GameScreen* BuildGameScreen(InterfaceScene& s, UIBurst* burst);

}  // namespace Rimefold
