/*
 * Builds the particle layer as a child stretched over its parent, with a central pivot, and gives
 * its UIBurst the sprites it draws with.
 */
#include "scene/ui_burst_scene.h"

#include "engine/node.h"
#include "scene/game_art.h"
#include "views/ui_burst.h"

namespace Rimefold {

UIBurst* BuildUIBurst(Node& parent) {
    Node* root = parent.AddChild("Burst");
    root->StretchToParent();
    root->SetPivot({0.5f, 0.5f});
    UIBurst* burst = root->AddComponent<UIBurst>();
    burst->sparkleSprite = GameArt("sparkle");
    burst->starSprite = GameArt("star");
    burst->confettiSprites = ConfettiArt();
    return burst;
}

}  // namespace Rimefold
