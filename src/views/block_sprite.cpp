#include "views/block_sprite.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "config/block_skin.h"
#include "core/board.h"
#include "engine/resources.h"
#include "ui/accessibility.h"
#include "ui/art_sprite.h"
#include "ui/svg_overlay.h"
#include "ui/themes.h"

namespace Rimefold {
namespace {

// The skin's block with the tone's mark (art/game/mark_<tone>.svg, drawn on the same
// 128-unit square) laid over it, made once per skin file and tone.
const Sprite* MarkedBlock(std::string_view file, int tone) {
    const std::string name = "marked/" + std::string(file) + "/" + std::to_string(tone);
    if (const Sprite* made = Resources::FindSprite(name)) return made;
    const std::optional<std::string> block = Resources::ReadBytes("art/" + std::string(file));
    const std::optional<std::string> mark = Resources::ReadBytes("art/" + MarkFile(tone));
    std::optional<std::string> marked = block && mark ? OverlaySvg(*block, *mark) : std::nullopt;
    // Without its mark a block is still a block: the plain picture.
    if (!marked) return ArtSprite(file);
    return Resources::SpriteFromSvg(name, std::move(*marked));
}

}  // namespace

std::string MarkFile(int tone) { return "game/mark_" + std::to_string(tone) + ".svg"; }

const Sprite* BlockSprite(int tone) {
    const BlockSkin* skin = Themes::Skin();
    if (skin == nullptr) return nullptr;
    const std::optional<std::string_view> file = skin->Block(tone);
    if (!file) return nullptr;
    if (!Accessibility::ColorBlindMarks()) return ArtSprite(*file);
    return MarkedBlock(*file, std::clamp(tone, 0, Core::Board::Tones - 1));
}

}  // namespace Rimefold
