#include "views/block_sprite.h"

#include <optional>
#include <string>

#include "config/block_skin.h"
#include "ui/art_sprite.h"
#include "ui/themes.h"

namespace Rimefold {

const Sprite* BlockSprite(int tone) {
    const BlockSkin* skin = Themes::Skin();
    if (skin == nullptr) return nullptr;
    const std::optional<std::string> file = skin->Block(tone);
    return file ? ArtSprite(*file) : nullptr;
}

}  // namespace Rimefold
