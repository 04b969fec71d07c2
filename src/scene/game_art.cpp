#include "scene/game_art.h"

#include <string>

#include "engine/resources.h"
#include "ui/art_sprite.h"

namespace Rimefold {
namespace {

struct BuiltIn {
    std::string_view name;
    std::string_view svg;
};

// Stand-ins drawn in the same frosty style as the art: soft gradients given in
// percentages (the rasteriser ignores bare fractions), shadows as shapes.
constexpr BuiltIn BuiltIns[] = {
    {"board_panel",
     "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256' viewBox='0 0 256 256'>"
     "<defs><linearGradient id='p' x1='0%' y1='0%' x2='0%' y2='100%'>"
     "<stop offset='0%' stop-color='#e9f6ff' stop-opacity='0.55'/>"
     "<stop offset='100%' stop-color='#9fcdf0' stop-opacity='0.42'/></linearGradient></defs>"
     "<rect x='4' y='8' width='248' height='246' rx='30' fill='#0b2a52' fill-opacity='0.28'/>"
     "<rect x='2' y='2' width='252' height='248' rx='30' fill='url(#p)'/>"
     "<rect x='3.5' y='3.5' width='249' height='245' rx='28.5' fill='none' stroke='#ffffff' stroke-opacity='0.75'"
     " stroke-width='3'/>"
     "<rect x='9' y='9' width='238' height='234' rx='24' fill='#1c3f6e' fill-opacity='0.20'/>"
     "</svg>"},
    {"cell",
     "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
     "<defs><linearGradient id='c' x1='0%' y1='0%' x2='0%' y2='100%'>"
     "<stop offset='0%' stop-color='#1d426f' stop-opacity='0.40'/>"
     "<stop offset='100%' stop-color='#2c5a8c' stop-opacity='0.24'/></linearGradient></defs>"
     "<rect x='3' y='3' width='58' height='58' rx='11' fill='url(#c)'/>"
     "<rect x='3' y='3' width='58' height='8' rx='4' fill='#0d2748' fill-opacity='0.22'/>"
     "<rect x='3.75' y='3.75' width='56.5' height='56.5' rx='10.25' fill='none' stroke='#ffffff'"
     " stroke-opacity='0.22' stroke-width='1.5'/>"
     "</svg>"},
    {"glow",
     "<svg xmlns='http://www.w3.org/2000/svg' width='74' height='74' viewBox='0 0 74 74'>"
     "<rect x='1' y='1' width='72' height='72' rx='17' fill='#fff6c8' fill-opacity='0.20'/>"
     "<rect x='3' y='3' width='68' height='68' rx='15' fill='#fff2b0' fill-opacity='0.28'/>"
     "<rect x='5.5' y='5.5' width='63' height='63' rx='13' fill='#ffffff' fill-opacity='0.30' stroke='#ffffff'"
     " stroke-width='3'/>"
     "</svg>"},
    {"ice",
     "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
     "<defs><linearGradient id='i' x1='0%' y1='0%' x2='100%' y2='100%'>"
     "<stop offset='0%' stop-color='#f4fbff' stop-opacity='0.85'/>"
     "<stop offset='100%' stop-color='#a8dcfa' stop-opacity='0.55'/></linearGradient></defs>"
     "<rect x='2' y='1' width='60' height='58' rx='12' fill='url(#i)'/>"
     "<path d='M10 14 L24 8 L20 20 Z' fill='#ffffff' fill-opacity='0.85'/>"
     "<path d='M40 46 L54 40 L50 52 Z' fill='#ffffff' fill-opacity='0.5'/>"
     "<rect x='2.75' y='1.75' width='58.5' height='56.5' rx='11.25' fill='none' stroke='#ffffff'"
     " stroke-opacity='0.9' stroke-width='1.5'/>"
     "</svg>"},
    {"thick_ice",
     "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
     "<defs><linearGradient id='t' x1='0%' y1='0%' x2='100%' y2='100%'>"
     "<stop offset='0%' stop-color='#ffffff' stop-opacity='0.95'/>"
     "<stop offset='100%' stop-color='#8cc8ee' stop-opacity='0.8'/></linearGradient></defs>"
     "<rect x='2' y='1' width='60' height='58' rx='12' fill='url(#t)'/>"
     "<rect x='8' y='7' width='48' height='46' rx='8' fill='none' stroke='#ffffff' stroke-opacity='0.9'"
     " stroke-width='2.5'/>"
     "<path d='M12 16 L26 9 L21 22 Z' fill='#ffffff'/>"
     "<path d='M38 48 L52 41 L48 52 Z' fill='#ffffff' fill-opacity='0.7'/>"
     "<rect x='2.75' y='1.75' width='58.5' height='56.5' rx='11.25' fill='none' stroke='#5fa8dc'"
     " stroke-opacity='0.8' stroke-width='1.5'/>"
     "</svg>"},
    {"cracks",
     "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
     "<path d='M32 30 L18 12 M32 30 L50 16 M32 30 L12 40 M32 30 L44 54 M32 30 L54 36 M18 12 L10 14"
     " M50 16 L56 8 M44 54 L40 60' stroke='#ffffff' stroke-width='3' stroke-linecap='round' fill='none'/>"
     "<path d='M32 30 L18 12 M32 30 L50 16 M32 30 L12 40 M32 30 L44 54 M32 30 L54 36' stroke='#3c7fb8'"
     " stroke-width='1.2' stroke-linecap='round' fill='none'/>"
     "</svg>"},
    {"gem_1",
     "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
     "<path d='M32 6 L56 26 L32 58 L8 26 Z' fill='#1e6fe0'/>"
     "<path d='M32 6 L44 26 L32 58 L20 26 Z' fill='#4f9dff'/>"
     "<path d='M8 26 L56 26 L44 14 L20 14 Z' fill='#9fd0ff'/>"
     "<path d='M32 6 L56 26 L32 58 L8 26 Z' fill='none' stroke='#ffffff' stroke-width='2.5'"
     " stroke-linejoin='round'/>"
     "</svg>"},
    {"gem_2",
     "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
     "<circle cx='32' cy='33' r='24' fill='#d8284f'/>"
     "<circle cx='32' cy='33' r='15' fill='#ff5c7f'/>"
     "<path d='M20 22 Q32 12 44 22' stroke='#ffd0db' stroke-width='5' fill='none' stroke-linecap='round'/>"
     "<circle cx='32' cy='33' r='24' fill='none' stroke='#ffffff' stroke-width='2.5'/>"
     "</svg>"},
    {"gem_3",
     "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
     "<path d='M32 5 L39 24 L59 24 L43 36 L49 56 L32 44 L15 56 L21 36 L5 24 L25 24 Z' fill='#f2b01e'/>"
     "<path d='M32 14 L36 26 L48 26 L38 33 L42 46 L32 38 L22 46 L26 33 L16 26 L28 26 Z' fill='#ffdf6b'/>"
     "<path d='M32 5 L39 24 L59 24 L43 36 L49 56 L32 44 L15 56 L21 36 L5 24 L25 24 Z' fill='none'"
     " stroke='#ffffff' stroke-width='2.5' stroke-linejoin='round'/>"
     "</svg>"},
    {"flake",
     "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
     "<path d='M16 2 L16 30 M4 9 L28 23 M4 23 L28 9 M12 4 L16 8 L20 4 M12 28 L16 24 L20 28' stroke='#ffffff'"
     " stroke-width='3' stroke-linecap='round' fill='none'/>"
     "</svg>"},
    {"bloom",
     "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
     "<circle cx='16' cy='16' r='15' fill='#ffffff' fill-opacity='0.25'/>"
     "<circle cx='16' cy='16' r='10' fill='#ffffff' fill-opacity='0.55'/>"
     "<circle cx='16' cy='16' r='5' fill='#ffffff'/>"
     "</svg>"},
    {"shard",
     "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
     "<path d='M6 4 L26 12 L18 28 Z' fill='#e6f6ff'/>"
     "<path d='M6 4 L26 12 L16 14 Z' fill='#ffffff'/>"
     "<path d='M6 4 L26 12 L18 28 Z' fill='none' stroke='#9fd6f7' stroke-width='1.5' stroke-linejoin='round'/>"
     "</svg>"},
    {"sparkle",
     "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
     "<path d='M16 0 Q18 14 32 16 Q18 18 16 32 Q14 18 0 16 Q14 14 16 0 Z' fill='#ffffff'/>"
     "</svg>"},
    {"star",
     "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
     "<path d='M16 1 L20.5 11 L31 12 L23 19.5 L25.5 30.5 L16 25 L6.5 30.5 L9 19.5 L1 12 L11.5 11 Z'"
     " fill='#ffffff'/>"
     "</svg>"},
    {"confetti_1",
     "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='24' viewBox='0 0 16 24'>"
     "<rect x='1' y='1' width='14' height='22' rx='2' fill='#ffffff'/></svg>"},
    {"confetti_2",
     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
     "<circle cx='12' cy='12' r='10' fill='#ffffff'/></svg>"},
    {"confetti_3",
     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
     "<path d='M2 20 L12 3 L22 20 Z' fill='#ffffff'/></svg>"},
    {"tick",
     "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48' viewBox='0 0 48 48'>"
     "<circle cx='24' cy='24' r='22' fill='#2fc7a2'/>"
     "<path d='M13 25 L21 33 L36 16' stroke='#ffffff' stroke-width='6' stroke-linecap='round'"
     " stroke-linejoin='round' fill='none'/>"
     "</svg>"},
};

constexpr int ConfettiKinds = 4;

}  // namespace

const Sprite* GameArt(std::string_view name) {
    std::string file = "game/";
    file += name;
    file += ".svg";
    if (const Sprite* art = ArtSprite(file)) return art;
    for (const BuiltIn& b : BuiltIns) {
        if (b.name == name) return Resources::SpriteFromSvg("builtin/" + std::string(name), std::string(b.svg));
    }
    return nullptr;
}

std::array<const Sprite*, 3> GemArt() { return {GameArt("gem_1"), GameArt("gem_2"), GameArt("gem_3")}; }

std::vector<const Sprite*> ConfettiArt() {
    std::vector<const Sprite*> pieces;
    for (int i = 1; i <= ConfettiKinds; ++i) {
        if (const Sprite* s = GameArt("confetti_" + std::to_string(i))) pieces.push_back(s);
    }
    return pieces;
}

}  // namespace Rimefold
