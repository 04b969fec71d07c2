// PieceView: one tray piece drawn from up to nine block images and a gem
// marker, at `cell` units per block. The view's own rectangle is the piece's
// bounding box with its pivot at the centre; every offset is measured from it.
#pragma once

#include <array>
#include <optional>

#include "core/piece.h"
#include "engine/behaviour.h"
#include "engine/geometry.h"

namespace Rimefold {

class Image;
class Node;
struct Sprite;

class PieceView : public Behaviour {
public:
    static constexpr int MaxCells = 9;  // no shape has more

    std::array<const Sprite*, 3> gemSprites{};  // gem kinds 1 to 3 (scene setting)
    float cell = 0.0f;

    // Builds the images if needed, stores the piece and the cell size, redraws.
    void Set(const std::optional<Core::Piece>& p, float cellSize);
    void Redraw();
    // Centre of shape cell (row, col) relative to the view's centre; needs a piece.
    Vec2 Offset(int row, int col) const;
    // Every block and the gem to colour (1, 1, 1, a).
    void SetAlpha(float a);

    const std::optional<Core::Piece>& Piece() const { return piece_; }
    Node* Rect() const { return GetNode(); }
    Image* BlockImage(int i) const { return blocks_[i]; }
    Image* GemImage() const { return gem_; }
    float Alpha() const { return alpha_; }

private:
    void Build();
    Image* Make(const char* name);

    std::array<Image*, MaxCells> blocks_{};
    Image* gem_ = nullptr;
    bool built_ = false;
    float alpha_ = 1.0f;
    std::optional<Core::Piece> piece_;
};

}  // namespace Rimefold
