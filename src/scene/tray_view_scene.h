// The tray's nodes: three equal slots side by side with a piece view each, and
// the layer that lifted pieces move in.
#pragma once

namespace Rimefold {

class BoardView;
class Node;
class TrayView;

// A "Tray" child of `parent`, centred, 1000 x 330 units until the caller sizes
// and places it. `dragLayer` must be drawn above board and tray, centre-pivoted,
// at the board grid's scale; null makes a "DragLayer" covering `parent`, added
// after the tray. `board` must outlive the tray.
TrayView* BuildTrayView(Node& parent, BoardView& board, Node* dragLayer);

}  // namespace Rimefold
