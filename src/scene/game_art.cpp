/*
 * Looks up pictures by short name: GameArt adds the folder and ending, and the gem and confetti
 * sets run it over numbered names.
 */
#include "scene/game_art.h"

#include <string>

#include "ui/art_sprite.h"

namespace Rimefold {
namespace {

constexpr int ConfettiKinds = 4;

}  // namespace

const Sprite* GameArt(std::string_view name) {
    std::string file = "game/";
    file += name;
    file += ".svg";
    return ArtSprite(file);
}

std::array<const Sprite*, 3> GemArt() { return {GameArt("gem_1"), GameArt("gem_2"), GameArt("gem_3")}; }

std::vector<const Sprite*> ConfettiArt() {
    std::vector<const Sprite*> pieces;
    for (int i = 1; i <= ConfettiKinds; ++i) {
        // A missing piece is skipped, so the list can come back shorter, even empty.
        if (const Sprite* s = GameArt("confetti_" + std::to_string(i))) pieces.push_back(s);
    }
    return pieces;
}

}  // namespace Rimefold
