// The mini board's nodes and look: a small frosted panel with the grid inside.
#pragma once

namespace Rimefold {

class MiniBoardView;
class Node;

// A square "MiniBoard" child of `parent`, centred, `side` units wide. The
// picture is laid out at that size on the first Render.
MiniBoardView* BuildMiniBoardView(Node& parent, float side = 400.0f);

}  // namespace Rimefold
