// MiniBoardView: a small, static picture of a board (the level start popup's
// preview of a layout). At most one overlay per cell: ice hides a gem under it.
// The picture is laid out once, at the grid's size of the first Render.
#pragma once

#include <array>

#include "core/board.h"
#include "engine/behaviour.h"

namespace Rimefold {

class Image;
class Node;
struct Sprite;

class MiniBoardView : public Behaviour {
public:
    // Scene settings.
    Node* grid = nullptr;  // the square area of the picture
    const Sprite* cellSprite = nullptr;
    std::array<const Sprite*, 3> gemSprites{};
    const Sprite* iceSprite = nullptr;
    const Sprite* thickIceSprite = nullptr;

    // Draws `b`, building the picture on first use.
    void Render(const Core::Board& b);

    bool Built() const { return built_; }
    Image* BlockAt(int index) const { return blocks_[index]; }
    Image* CoverAt(int index) const { return covers_[index]; }

private:
    void Build();

    std::array<Image*, 64> blocks_{};
    std::array<Image*, 64> covers_{};
    bool built_ = false;
};

}  // namespace Rimefold
