/*
 * Builds the piece tray's node tree under a parent and returns its view. The root carries an
 * invisible press catcher and the TrayView. Each of its three slots holds one piece view, and slot
 * and piece are stored in the tray under the same index.
 */
#include "scene/tray_view_scene.h"

#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "scene/game_art.h"
#include "views/piece_view.h"
#include "views/tray_view.h"

namespace Rimefold {

TrayView* BuildTrayView(Node& parent, BoardView& board, Node* dragLayer) {
    Node* root = parent.AddChild("Tray");
    root->SetSizeDelta({1000.0f, 330.0f});
    // Invisible, but it catches the presses of the whole tray area.
    Image* catcher = root->AddComponent<Image>();
    catcher->color = {1.0f, 1.0f, 1.0f, 0.0f};

    if (dragLayer == nullptr) {
        dragLayer = parent.AddChild("DragLayer");
        dragLayer->StretchToParent();
        dragLayer->SetPivot({0.5f, 0.5f});
    }

    TrayView* tray = root->AddComponent<TrayView>();
    tray->board = &board;
    tray->dragLayer = dragLayer;
    const auto gems = GemArt();
    for (int i = 0; i < 3; ++i) {
        Node* slot = root->AddChild("Slot" + std::to_string(i));
        // Slot 1 spans 1/3 to 2/3 of the tray's width. With the zero size delta below, a slot is
        // exactly its anchor area and follows any resizing of the tray.
        const float left = static_cast<float>(i) / 3.0f;
        slot->SetAnchors({left, 0.0f}, {left + 1.0f / 3.0f, 1.0f});
        slot->SetSizeDelta({});
        Node* pieceNode = slot->AddChild("Piece" + std::to_string(i));
        PieceView* piece = pieceNode->AddComponent<PieceView>();
        piece->gemSprites = gems;
        pieceNode->SetActive(false);
        tray->slots[static_cast<size_t>(i)] = slot;
        tray->pieces[static_cast<size_t>(i)] = piece;
    }
    return tray;
}

}  // namespace Rimefold
