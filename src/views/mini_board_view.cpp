/*
 * Turns a board's 64 cells into three layers of images: a fixed background, a block and a cover.
 * Render first runs Build, which creates the images once and keeps the block and cover pointers by
 * cell index; later calls just switch sprites and active states. Without a grid nothing is built,
 * and Render returns before it touches the null pointers.
 */
#include "views/mini_board_view.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/node.h"
#include "views/block_sprite.h"

namespace Rimefold {

void MiniBoardView::Build() {
    if (built_ || grid == nullptr) return;
    const float s = grid->Size().x / 8.0f;
    auto make = [&](const char* name, int index, const Sprite* sprite) {
        Node* node = grid->AddChild(name);
        node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        const int cellRow = index / 8;
        const float col = static_cast<float>(index % 8);
        const float row = static_cast<float>(cellRow);
        // Positions run from the grid's centre with y up: at s = 40, index 10 is row 1, column 2
        // and lands at (-60, 100).
        node->SetAnchoredPosition({s * (col - 3.5f), s * (3.5f - row)});
        node->SetSizeDelta({s, s});
        Image* img = node->AddComponent<Image>();
        img->sprite = sprite;
        img->raycastTarget = false;
        return img;
    };
    for (int i = 0; i < 64; ++i) {
        make("Cell", i, cellSprite);
        blocks_[i] = make("Block", i, nullptr);
        covers_[i] = make("Cover", i, nullptr);
    }
    built_ = true;
}

void MiniBoardView::Render(const Core::Board& b) {
    Build();
    if (!built_) return;
    for (int i = 0; i < 64; ++i) {
        const bool filled = b.IsFilled(i);
        blocks_[i]->GetNode()->SetActive(filled);
        if (filled) blocks_[i]->sprite = BlockSprite(b.Tone[i]);
        const Sprite* cover = nullptr;
        if (filled && b.Ice[i] >= 2) {
            cover = thickIceSprite;
        } else if (filled && b.Ice[i] == 1) {
            cover = iceSprite;
        } else if (filled && b.Gem[i] != 0) {
            // Gem values count from 1 and the array from 0; a value past the last kind is drawn as
            // the last, so 5 gives index 2.
            const int kind = std::clamp(b.Gem[i] - 1, 0, static_cast<int>(gemSprites.size()) - 1);
            cover = gemSprites[static_cast<size_t>(kind)];
        }
        covers_[i]->sprite = cover;
        covers_[i]->GetNode()->SetActive(cover != nullptr);
    }
}

}  // namespace Rimefold
