/*
 * Draws popup pictures as SVG text and turns each into a sprite through Resources under a fixed
 * name. The ribbon is a template filled with one of two colour sets, while the others have fixed
 * colours. Shapes are painted in document order, so shadows and rims come before the faces that
 * cover them.
 */
#include "scene/popup_art.h"

#include <cstdio>
#include <string>

#include "engine/resources.h"

namespace Rimefold::PopupArt {
namespace {

// The band fades from `top` to `bottom`, `tail` colours both folded ends and `edge` the outline.
// The arguments must follow the order of the %s marks, where `tail` appears twice.
std::string RibbonSvg(const char* top, const char* bottom, const char* tail, const char* edge) {
    // snprintf keeps at most 2047 characters here. Longer markup needs a larger buffer, or the
    // closing tag is cut off.
    char svg[2048];
    std::snprintf(svg, sizeof svg,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='980' height='210' viewBox='0 0 980 210'>"
                  "<defs><linearGradient id='face' x1='0%%' y1='0%%' x2='0%%' y2='100%%'>"
                  "<stop offset='0%%' stop-color='%s'/><stop offset='100%%' stop-color='%s'/></linearGradient></defs>"
                  // folded tails behind the band
                  "<path d='M0 60 L150 60 L150 190 L0 190 L48 125 Z' fill='%s'/>"
                  "<path d='M980 60 L830 60 L830 190 L980 190 L932 125 Z' fill='%s'/>"
                  "<path d='M150 190 L150 206 L104 190 Z M830 190 L830 206 L876 190 Z' fill='#000000' fill-opacity='0.35'/>"
                  // shadow, face, light edge and shine
                  "<rect x='80' y='26' width='820' height='168' rx='34' fill='#071d36' fill-opacity='0.22'/>"
                  "<rect x='80' y='14' width='820' height='168' rx='34' fill='url(#face)'/>"
                  "<rect x='80' y='14' width='820' height='168' rx='34' fill='none' stroke='%s' stroke-width='6'/>"
                  "<rect x='110' y='26' width='760' height='40' rx='20' fill='#ffffff' fill-opacity='0.28'/>"
                  "</svg>",
                  top, bottom, tail, tail, edge);
    return svg;
}

// Five tips and five notches, mirrored about x = 64 in a 128 square. Both layers of the empty star
// use this one path, so they keep the same outline.
constexpr const char* StarPath =
    "M64 14 L79 46 L114 50 L88 74 L95 109 L64 92 L33 109 L40 74 L14 50 L49 46 Z";

}  // namespace

// Each variant needs its own sprite name, since the name is what tells the two pictures apart.
const Sprite* Ribbon(bool good) {
    if (good) return Resources::SpriteFromSvg("popup/ribbon_win", RibbonSvg("#ffd659", "#f09a12", "#c46f00", "#ffe9a3"));
    return Resources::SpriteFromSvg("popup/ribbon_lose", RibbonSvg("#b4cbe2", "#6787ab", "#2c4769", "#e0ecf7"));
}

// The sunken look comes from two layers: a darker, half-transparent star with a wide stroke, then
// a paler one moved 4 down, which leaves more of the dark rim visible along the top.
const Sprite* EmptyStar() {
    const std::string svg = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>") +
                            "<path d='" + StarPath + "' fill='#9dbbd8' fill-opacity='0.55' stroke='#9dbbd8' "
                            "stroke-opacity='0.55' stroke-width='10' stroke-linejoin='round'/>"
                            "<path d='" + StarPath + "' fill='#d3e4f4' stroke='#c1d6ea' stroke-width='6' "
                            "stroke-linejoin='round' transform='translate(0 4)'/></svg>";
    return Resources::SpriteFromSvg("popup/star_empty", svg);
}

const Sprite* Hourglass() {
    return Resources::SpriteFromSvg(
        "popup/hourglass",
        "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
        "<rect x='28' y='12' width='72' height='14' rx='7' fill='#ffffff'/>"
        "<rect x='28' y='102' width='72' height='14' rx='7' fill='#ffffff'/>"
        "<path d='M38 26 L90 26 C90 48 74 56 70 64 C74 72 90 80 90 102 L38 102 C38 80 54 72 58 64 C54 56 38 48 38 26 Z' "
        "fill='none' stroke='#ffffff' stroke-width='8' stroke-linejoin='round'/>"
        "<path d='M50 38 L78 38 C76 48 68 52 64 58 C60 52 52 48 50 38 Z' fill='#ffffff' fill-opacity='0.9'/>"
        "<path d='M46 94 L82 94 C80 84 70 80 64 76 C58 80 48 84 46 94 Z' fill='#ffffff'/>"
        "</svg>");
}

// The face is smaller than the rim and 6 higher, so their tops meet at y = 10 while 12 units of
// rim show below, like a thick edge. The shadow ends at 256, the picture's very bottom. Percent
// signs stay single because this text does not pass through printf.
const Sprite* IconDisc() {
    return Resources::SpriteFromSvg(
        "popup/icon_disc",
        "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256' viewBox='0 0 256 256'>"
        "<defs><linearGradient id='face' x1='0%' y1='0%' x2='0%' y2='100%'>"
        "<stop offset='0%' stop-color='#8fdcff'/><stop offset='100%' stop-color='#2a78c4'/></linearGradient></defs>"
        "<circle cx='128' cy='138' r='118' fill='#0d355e' fill-opacity='0.18'/>"
        "<circle cx='128' cy='128' r='118' fill='#1b5fa8'/>"
        "<circle cx='128' cy='122' r='112' fill='url(#face)'/>"
        "<circle cx='128' cy='122' r='104' fill='none' stroke='#ffffff' stroke-opacity='0.5' stroke-width='5'/>"
        "<path d='M60 84 C80 44 150 30 196 70 C160 56 100 58 60 84 Z' fill='#ffffff' fill-opacity='0.4'/>"
        "</svg>");
}

}  // namespace Rimefold::PopupArt
