/*
 * Draws a piece by reusing a fixed set of images. Set stores the piece and the cell size and calls
 * Redraw, which switches on one block image per shape cell, places it through Offset, lays the gem
 * on its cell and resizes the view. Build creates the images at the first Set or Redraw, and the
 * alpha is kept in the view so that a redraw can apply it again.
 */
#include "views/piece_view.h"

#include <algorithm>
#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "views/block_sprite.h"

namespace Rimefold {

Image* PieceView::Make(const char* name) {
    Node* node = GetNode()->AddChild(name);
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Image* img = node->AddComponent<Image>();
    img->raycastTarget = false;
    node->SetActive(false);
    return img;
}

void PieceView::Build() {
    if (built_) return;
    for (int i = 0; i < MaxCells; ++i) blocks_[i] = Make(("Block" + std::to_string(i)).c_str());
    gem_ = Make("Gem");
    built_ = true;
}

void PieceView::Set(const std::optional<Core::Piece>& p, float cellSize) {
    Build();
    // A piece without a shape is stored as no piece, so code that finds piece_ filled can follow
    // Shape without a null check of its own.
    piece_ = p && p->Shape != nullptr ? p : std::nullopt;
    cell = cellSize;
    Redraw();
}

// Row 0 is at the top. A shape 3 wide and 2 high at cell 100 puts (0, 0) at (-100, 50) and (1, 2)
// at (100, -50).
Vec2 PieceView::Offset(int row, int col) const {
    const Core::Shape& s = *piece_->Shape;
    return {cell * (static_cast<float>(col) - static_cast<float>(s.Width - 1) / 2.0f),
            cell * (static_cast<float>(s.Height - 1) / 2.0f - static_cast<float>(row))};
}

void PieceView::Redraw() {
    Build();
    const Core::Shape* shape = piece_ ? piece_->Shape : nullptr;
    const Sprite* block = shape != nullptr ? BlockSprite(piece_->Tone) : nullptr;
    for (int i = 0; i < MaxCells; ++i) {
        const bool on = shape != nullptr && i < shape->Count;
        Node* node = blocks_[i]->GetNode();
        node->SetActive(on);
        if (!on) continue;
        blocks_[i]->sprite = block;
        node->SetSizeDelta({cell, cell});
        node->SetAnchoredPosition(Offset(shape->Rows[i], shape->Cols[i]));
    }
    // GemCell is an index into the shape's cell list, so it must be below Count before Rows and
    // Cols are read with it.
    const bool gem = shape != nullptr && piece_->HasGem() && piece_->GemCell < shape->Count;
    gem_->GetNode()->SetActive(gem);
    if (gem) {
        const int kind = std::clamp(static_cast<int>(piece_->GemKind) - 1, 0, static_cast<int>(gemSprites.size()) - 1);
        gem_->sprite = gemSprites[static_cast<size_t>(kind)];
        gem_->GetNode()->SetSizeDelta({0.86f * cell, 0.86f * cell});
        gem_->GetNode()->SetAnchoredPosition(Offset(shape->Rows[piece_->GemCell], shape->Cols[piece_->GemCell]));
        gem_->GetNode()->SetAsLastSibling();
    }
    GetNode()->SetSizeDelta(shape != nullptr ? Vec2{static_cast<float>(shape->Width) * cell,
                                                     static_cast<float>(shape->Height) * cell}
                                             : Vec2{});
    SetAlpha(alpha_);
}

// May be called before Build: null images are skipped, and the stored value reaches them at the
// end of the first Redraw.
void PieceView::SetAlpha(float a) {
    alpha_ = a;
    for (Image* img : blocks_) {
        if (img != nullptr) img->color = {1.0f, 1.0f, 1.0f, a};
    }
    if (gem_ != nullptr) gem_->color = {1.0f, 1.0f, 1.0f, a};
}

}  // namespace Rimefold
