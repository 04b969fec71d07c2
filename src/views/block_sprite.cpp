#include "views/block_sprite.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/block_skin.h"
#include "engine/resources.h"
#include "ui/art_sprite.h"
#include "ui/themes.h"
#include "views/board_view.h"

namespace Rimefold {
namespace {

std::string Hex(float r, float g, float b) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(r), channel(g), channel(b));
    return text;
}

// A rounded, glossy block: a lit top, a darker rim at the bottom and a soft shine.
std::string GlossyBlockSvg(Color c) {
    auto mix = [&](float toward, float w) {
        return Hex(c.r + (toward - c.r) * w, c.g + (toward - c.g) * w, c.b + (toward - c.b) * w);
    };
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>";
    svg += "<defs><linearGradient id='f' x1='0%' y1='0%' x2='0%' y2='100%'>";
    svg += "<stop offset='0%' stop-color='" + mix(1.0f, 0.28f) + "'/>";
    svg += "<stop offset='100%' stop-color='" + mix(0.0f, 0.12f) + "'/></linearGradient></defs>";
    svg += "<rect x='2' y='3' width='60' height='60' rx='12' fill='" + mix(0.0f, 0.38f) + "'/>";
    svg += "<rect x='2' y='1' width='60' height='58' rx='12' fill='url(#f)'/>";
    svg += "<rect x='8' y='6' width='48' height='14' rx='7' fill='#ffffff' fill-opacity='0.32'/>";
    svg += "<rect x='2.75' y='1.75' width='58.5' height='56.5' rx='11.5' fill='none' stroke='#ffffff' "
           "stroke-opacity='0.35' stroke-width='1.5'/>";
    svg += "</svg>";
    return svg;
}

const Sprite* BuiltInBlock(int tone) {
    // Resources keeps the first sprite made under a name, so this draws once per tone.
    const int t = std::clamp(tone, 0, static_cast<int>(BoardView::ToneColors.size()) - 1);
    return Resources::SpriteFromSvg("builtin/block_" + std::to_string(t), GlossyBlockSvg(BoardView::ToneColors[t]));
}

}  // namespace

const Sprite* BlockSprite(int tone) {
    const BlockSkin* skin = Themes::Skin();
    if (skin == nullptr) return nullptr;
    const std::optional<std::string> file = skin->Block(tone);
    if (!file) return nullptr;
    if (const Sprite* drawn = ArtSprite(*file)) return drawn;
    return BuiltInBlock(tone);
}

}  // namespace Rimefold
