/*
 * Holds the ad pictures as SVG text and gives them to Resources, each under a name of its own. The
 * two ring pictures share size, centre and radius, so one laid over the other lines up. The banner
 * face is built to be stretched sideways, so nothing in it may vary from left to right.
 */
#include "scene/ad_art.h"

#include "engine/resources.h"

namespace Rimefold::AdArt {

// Shapes paint in order, so the shadow comes first and shows as a rim 6 units below the ring. A
// stroke of 34 on radius 136 covers radii 119 to 153, inside the picture's half width of 160.
const Sprite* RingTrack() {
    return Resources::SpriteFromSvg(
        "ads/ring_track",
        "<svg xmlns='http://www.w3.org/2000/svg' width='320' height='320' viewBox='0 0 320 320'>"
        "<circle cx='160' cy='166' r='136' fill='none' stroke='#0d355e' stroke-opacity='0.12' stroke-width='34'/>"
        "<circle cx='160' cy='160' r='136' fill='none' stroke='#d6e9f8' stroke-width='34'/>"
        "<circle cx='160' cy='160' r='112' fill='#eef6fd'/>"
        "<circle cx='160' cy='160' r='112' fill='none' stroke='#c1d6ea' stroke-width='4'/>"
        "</svg>");
}

// Radius and stroke must stay those of RingTrack, or the track would show beside the fill.
const Sprite* RingFill() {
    return Resources::SpriteFromSvg(
        "ads/ring_fill",
        "<svg xmlns='http://www.w3.org/2000/svg' width='320' height='320' viewBox='0 0 320 320'>"
        "<defs><linearGradient id='ice' x1='0%' y1='0%' x2='0%' y2='100%'>"
        "<stop offset='0%' stop-color='#8fdcff'/><stop offset='100%' stop-color='#2a8fe4'/></linearGradient></defs>"
        "<circle cx='160' cy='160' r='136' fill='none' stroke='url(#ice)' stroke-width='34'/>"
        "<circle cx='160' cy='160' r='148' fill='none' stroke='#ffffff' stroke-opacity='0.45' stroke-width='4'/>"
        "</svg>");
}

// Every column of the face is alike: it is kept 16 wide and stretched across
// the strip, not made as wide as the screen.
const Sprite* BannerFace() {
    // The 18 of shadow and 150 of face make up the height of 168; the banner's layout counts on
    // both numbers.
    return Resources::StretchableSpriteFromSvg(
        "ads/banner_face",
        "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='168' viewBox='0 0 16 168'>"
        "<defs><linearGradient id='shade' x1='0%' y1='0%' x2='0%' y2='100%'>"
        "<stop offset='0%' stop-color='#082446' stop-opacity='0'/>"
        "<stop offset='100%' stop-color='#082446' stop-opacity='0.28'/></linearGradient>"
        "<linearGradient id='face' x1='0%' y1='0%' x2='0%' y2='100%'>"
        "<stop offset='0%' stop-color='#ffffff'/><stop offset='100%' stop-color='#dcebf8'/></linearGradient></defs>"
        "<rect x='0' y='0' width='16' height='18' fill='url(#shade)'/>"
        "<rect x='0' y='18' width='16' height='150' fill='url(#face)'/>"
        "<rect x='0' y='18' width='16' height='5' fill='#8fdcff'/>"
        "</svg>",
        4, 4);
}

}  // namespace Rimefold::AdArt
