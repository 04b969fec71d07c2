// The board's panel under the cells: a frosted slab, kept as a narrow picture whose middle
// stretches across (a full-size one held 3 MB for as long as a game shows), and the crest
// of snow along its top, a strip of its own that is not alike across.
#pragma once

namespace Rimefold {

class Image;
class Node;

// Adds the panel to the square board `root` of `side` units; the slab is root's Image.
Image* AddBoardPanel(Node& root, float side);

}  // namespace Rimefold
