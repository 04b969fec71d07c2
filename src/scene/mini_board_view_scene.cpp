/*
 * Assembles a square panel with an inset grid node, then hands the view that grid and its sprites;
 * no cells are created here.
 */
#include "scene/mini_board_view_scene.h"

#include "engine/image.h"
#include "engine/node.h"
#include "scene/board_panel.h"
#include "scene/game_art.h"
#include "views/mini_board_view.h"

namespace Rimefold {

MiniBoardView* BuildMiniBoardView(Node& parent, float side) {
    Node* root = parent.AddChild("MiniBoard");
    root->SetSizeDelta({side, side});
    // The panel is only a picture, so it takes no taps.
    AddBoardPanel(*root, side)->raycastTarget = false;
    Node* grid = root->AddChild("Grid");
    // A 4% inset per side: at side 400, 16 units of rim around a 368-unit grid.
    grid->SetAnchors({0.04f, 0.04f}, {0.96f, 0.96f});
    grid->SetSizeDelta({});

    MiniBoardView* view = root->AddComponent<MiniBoardView>();
    view->grid = grid;
    view->cellSprite = GameArt("cell");
    view->gemSprites = GemArt();
    view->iceSprite = GameArt("ice");
    view->thickIceSprite = GameArt("thick_ice");
    return view;
}

}  // namespace Rimefold
