// Style: the one look that every scene file shares.
//
// Contents: the frosty palette, type sizes, spacing and corner radii (all in
// reference units of the 1080 × 1920 canvas), then small builders for the
// nodes every screen repeats: placed nodes, pictures, labels (plain or bound
// to a string-table key), cards, popup shells, big buttons with their press
// effect, and icons. The art comes from resources/art/ui, stretched to size
// (ui/stretchable_svg.h), so corners never distort.
#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/label.h"

namespace Rimefold {

class Button;
class Image;
class Node;
class UIButtonFx;
class UIPopup;
struct Sprite;

namespace Style {

// --- palette ---------------------------------------------------------------
inline constexpr Color Ink = Color::FromRgb8(20, 45, 82);          // deep navy text on white cards
inline constexpr Color InkSoft = Color::FromRgb8(62, 96, 138);     // secondary text on cards
inline constexpr Color Caption = Color::FromRgb8(45, 111, 179);    // card headings
inline constexpr Color Ice = Color::FromRgb8(143, 220, 255);       // light ice blue accents
inline constexpr Color IceDeep = Color::FromRgb8(42, 143, 228);    // strong ice blue (bars, fills)
inline constexpr Color Frost = Color::FromRgb8(214, 233, 248);     // pale wells and tracks on cards
inline constexpr Color White = Color::FromRgb8(255, 255, 255);
inline constexpr Color Gold = Color::FromRgb8(255, 200, 61);       // coins and stars
inline constexpr Color GoldInk = Color::FromRgb8(110, 62, 0);      // text on gold
inline constexpr Color Rose = Color::FromRgb8(212, 50, 86);        // badges and warnings (white text reads on it)
inline constexpr Color TitleRim = Color::FromRgb8(16, 62, 122);    // the rim of white popup titles
inline constexpr Color Shadow = Color::FromRgb8(8, 36, 70, 110);   // text shadows on the backdrop
inline constexpr Color Dim = Color::FromRgb8(5, 20, 42, 150);      // behind an open popup
inline constexpr Color Clear = Color::FromRgb8(255, 255, 255, 0);  // invisible pointer catchers

// --- type sizes ------------------------------------------------------------
inline constexpr float DisplaySize = 132.0f;  // the score on the result popup
inline constexpr float TitleSize = 66.0f;     // popup titles
inline constexpr float HeadingSize = 54.0f;   // big numbers and headings
inline constexpr float BodySize = 44.0f;      // messages
inline constexpr float CaptionSize = 36.0f;   // small print, version
inline constexpr float MinTextSize = 22.0f;   // auto-shrink stops here

// --- spacing ---------------------------------------------------------------
inline constexpr float Margin = 48.0f;  // from the screen's safe edges
inline constexpr float Inset = 40.0f;   // inside a card or a popup panel

// --- corner radii ----------------------------------------------------------
inline constexpr float RadiusPill = 999.0f;  // clamped to half the height: a capsule
inline constexpr float RadiusCard = 44.0f;

// --- sizes of the art ------------------------------------------------------
// The popup panel's blue header band, from the top of the panel.
inline constexpr float PanelBand = 150.0f;
// Button art: the face sits above a lip; captions keep clear of it.
inline constexpr float ButtonLipBottom = 30.0f;
inline constexpr float ButtonLipTop = 12.0f;

// The looks of the button art, each with its caption colour.
enum class ButtonLook { Primary, Secondary, Gold, Mint, Danger };

// resources/art/ui/<name>.svg, or null (logged once) when missing.
const Sprite* UiArt(std::string_view name);
// A rounded rectangle filled with `color`, made once per size, radius and colour.
const Sprite* RoundedRect(Vec2 size, float radius, Color color);

// A child anchored at one point of its parent, at `position` from it, of `size`.
Node* Place(Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A child covering its parent, inset by `inset` on every side.
Node* Fill(Node* parent, std::string name, float inset = 0.0f);

// An image on `node`; `hit` makes it a pointer target.
Image* AddImage(Node* node, const Sprite* sprite, bool hit = false);
// A square icon of art/ui/<art> on a new child.
Node* AddIcon(Node* parent, std::string name, std::string_view art, Vec2 anchor, Vec2 position, float side);

struct TextLook {
    float size = BodySize;
    Color color = Ink;
    TextAlign align = TextAlign::Center;
    FontWeight weight = FontWeight::Bold;
    bool wrap = false;
};
// A label on a new child covering `parent`; shrinks to fit rather than overflow.
Label* AddLabel(Node* parent, std::string name, const std::string& text, TextLook look);
// The same, showing string-table `key` and following language changes by itself.
Label* AddKeyLabel(Node* parent, std::string name, std::string key, TextLook look);

// Makes an existing label show string-table `key` and follow language changes.
void BindKey(Label* label, std::string key);

// A white card stretched to its node's size; returns the node.
Node* AddCard(Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);

struct StyledButton {
    Node* node = nullptr;
    Button* button = nullptr;
    UIButtonFx* fx = nullptr;
    Label* label = nullptr;
    Node* icon = nullptr;  // null without an icon
};
// A big friendly button: stretched art, press effect, a caption clear of the
// lip and, with `iconArt`, an icon at the left of the caption. The caption is
// empty: callers set it (or put a LocalizedText on it).
StyledButton AddButton(Node* parent, std::string name, ButtonLook look, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view iconArt = {});
// The caption colour that reads on a look.
Color InkOn(ButtonLook look);
// A round icon-only button (settings, shop, ...): a white disc with the icon.
StyledButton AddRoundButton(Node* parent, std::string name, std::string_view iconArt, Vec2 anchor, Vec2 position,
                            float side);

struct PopupShell {
    Node* panel = nullptr;    // the card, the popup's `panel`
    Label* title = nullptr;   // on the header band
    Node* content = nullptr;  // below the band, inside the card's inset
};
// The common frame of a popup on its (full-screen) node: a dimming backdrop
// that closes the popup (its backgroundButton), a panel of `panelSize` with the
// header band and a title, and a close button when `withClose`.
// Call after adding the popup component; fills its panel, backgroundButton and closeButton.
PopupShell AddPopupShell(UIPopup* popup, Node* node, Vec2 panelSize, bool withClose);
// For a popup that changes its panel's height to fit what it shows: the card's
// corners, header band and foot keep their size and only its middle stretches.
void LetPanelGrow(Node* panel);

}  // namespace Style
}  // namespace Rimefold
