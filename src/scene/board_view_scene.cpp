#include "scene/board_view_scene.h"

#include "engine/image.h"
#include "engine/node.h"
#include "scene/board_panel.h"
#include "scene/game_art.h"
#include "views/board_view.h"

namespace Rimefold {
namespace {

constexpr float DefaultSide = 1000.0f;
// The grid sits inside the panel's frosted rim, as a fraction of the board's side.
constexpr float Rim = 0.035f;

Node* Inset(Node* parent, const char* name) {
    Node* node = parent->AddChild(name);
    node->SetAnchors({Rim, Rim}, {1.0f - Rim, 1.0f - Rim});
    node->SetSizeDelta({});
    node->SetAnchoredPosition({});
    return node;
}

}  // namespace

BoardView* BuildBoardView(Node& parent, UIBurst* burst) {
    Node* root = parent.AddChild("Board");
    root->SetSizeDelta({DefaultSide, DefaultSide});
    // The panel is the pointer target for cell taps.
    AddBoardPanel(*root, DefaultSide);

    BoardView* view = root->AddComponent<BoardView>();
    view->grid = Inset(root, "Grid");
    view->fxLayer = Inset(root, "Fx");
    view->cellSprite = GameArt("cell");
    view->glowSprite = GameArt("glow");
    view->gemSprites = GemArt();
    view->iceSprite = GameArt("ice");
    view->thickIceSprite = GameArt("thick_ice");
    view->cracksSprite = GameArt("cracks");
    view->burst = burst;
    view->flakeSprite = GameArt("flake");
    view->bloomSprite = GameArt("bloom");
    view->shardSprite = GameArt("shard");
    return view;
}

}  // namespace Rimefold
