#include "scene/board_panel.h"

#include "engine/image.h"
#include "engine/node.h"
#include "scene/game_art.h"
#include "ui/stretchable_svg.h"

namespace Rimefold {

Image* AddBoardPanel(Node& root, float side) {
    Image* panel = root.AddComponent<Image>();
    panel->sprite = ScaledNarrowArt("game/board_panel.svg", side);
    // First, so that it lies under the cells as the slab does.
    Node* crest = root.AddChild("Crest");
    Image* snow = crest->AddComponent<Image>();
    snow->sprite = GameArt("board_crest");
    snow->raycastTarget = false;
    // The strip spans the panel's width, and the board is square.
    const float share = snow->sprite != nullptr && snow->sprite->naturalSize.x > 0.0f
                            ? snow->sprite->naturalSize.y / snow->sprite->naturalSize.x
                            : 0.0f;
    crest->SetAnchors({0.0f, 1.0f - share}, {1.0f, 1.0f});
    crest->SetSizeDelta({});
    crest->SetAnchoredPosition({});
    return panel;
}

}  // namespace Rimefold
