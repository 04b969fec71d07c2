// The particle layer: a full-screen rectangle, origin at its centre, meant to
// be drawn above the rest of the interface.
#pragma once

namespace Rimefold {

class Node;
class UIBurst;

// A "Burst" child covering `parent`, added last so that it draws on top; it never catches the pointer.
UIBurst* BuildUIBurst(Node& parent);

}  // namespace Rimefold
