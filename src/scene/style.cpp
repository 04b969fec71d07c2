/*
 * Turns the shared look into nodes and components for the scene builders. Place and Fill are the
 * two ways to lay out a child, at a point or stretched, and the larger builders are composed from
 * them together with AddImage and AddLabel. Pictures come from named art, from art stretched to a
 * size, or from SVG text written on the spot by RoundedRect. The builders return raw pointers to
 * what they added to the tree, so callers can adjust offsets, colours and sizes afterwards.
 */
#include "scene/style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "loc/localized_text.h"
#include "ui/outlined_label.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_popup.h"

namespace Rimefold::Style {
namespace {

// Has no default case, so a compiler can warn when a new look lacks its art; the last return
// covers values outside the enum.
const char* ArtOf(ButtonLook look) {
    switch (look) {
        case ButtonLook::Primary: return "button_primary";
        case ButtonLook::Secondary: return "button_secondary";
        case ButtonLook::Gold: return "button_gold";
        case ButtonLook::Mint: return "button_mint";
        case ButtonLook::Danger: return "button_danger";
    }
    return "button_primary";
}

int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

const Sprite* UiArt(std::string_view name) { return Resources::GetSprite("art/ui/" + std::string(name)); }

// Size, radius and colour go into the name under which the sprite is made, so equal requests ask
// for the same name. A 150 by 150 disc with RadiusPill gets r = min(999, 75) = 75 and a name
// starting "style/round_150x150_r75_". Sides are rounded and kept at 1 or more, so an empty size
// still gives a valid picture.
const Sprite* RoundedRect(Vec2 size, float radius, Color color) {
    const int w = std::max(1, static_cast<int>(std::lround(size.x)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y)));
    const float r = std::min(radius, 0.5f * static_cast<float>(std::min(w, h)));
    char name[96];
    std::snprintf(name, sizeof name, "style/round_%dx%d_r%d_%02x%02x%02x%02x", w, h, static_cast<int>(r),
                  Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    // snprintf cuts off whatever does not fit, which would leave broken markup, so a longer
    // template needs a larger buffer.
    char svg[320];
    std::snprintf(svg, sizeof svg,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
                  "<rect x='0' y='0' width='%d' height='%d' rx='%.1f' fill='#%02x%02x%02x' fill-opacity='%.3f'/></svg>",
                  w, h, w, h, w, h, r, Channel(color.r), Channel(color.g), Channel(color.b), color.a);
    return Resources::SpriteFromSvg(name, svg);
}

// Both anchors sit on one point, so the size is absolute and does not follow the parent. Up is
// positive: with anchor {0.5, 1}, a y of -82 lies 82 below the parent's top.
Node* Place(Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* node = parent->AddChild(std::move(name));
    node->SetAnchors(anchor, anchor);
    node->SetAnchoredPosition(position);
    node->SetSize(size);
    return node;
}

// Offsets run from the parent's corners, so moving inward is positive at the lower left and
// negative at the upper right. Callers often replace them afterwards to get uneven margins.
Node* Fill(Node* parent, std::string name, float inset) {
    Node* node = parent->AddChild(std::move(name));
    node->StretchToParent();
    node->SetOffsetMin({inset, inset});
    node->SetOffsetMax({-inset, -inset});
    return node;
}

Image* AddImage(Node* node, const Sprite* sprite, bool hit) {
    Image* image = node->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = hit;
    return image;
}

Node* AddIcon(Node* parent, std::string name, std::string_view art, Vec2 anchor, Vec2 position, float side) {
    Node* icon = Place(parent, std::move(name), anchor, position, {side, side});
    AddImage(icon, UiArt(art))->preserveAspect = true;
    return icon;
}

// The text sits on a child of its own, so a caller that needs the surrounding box takes the parent
// of the label's node.
Label* AddLabel(Node* parent, std::string name, const std::string& text, TextLook look) {
    Node* node = Fill(parent, std::move(name));
    Label* label = node->AddComponent<Label>();
    label->text = text;
    label->fontSize = look.size;
    label->color = look.color;
    label->align = look.align;
    label->weight = look.weight;
    label->wrap = look.wrap;
    label->autoShrink = true;
    label->minFontSize = MinTextSize;
    return label;
}

Label* AddKeyLabel(Node* parent, std::string name, std::string key, TextLook look) {
    Label* label = AddLabel(parent, std::move(name), "", look);
    BindKey(label, std::move(key));
    return label;
}

// The component gets its label before its key, so it has a target by the time SetKey runs.
void BindKey(Label* label, std::string key) {
    auto* text = label->GetNode()->AddComponent<LocalizedText>();
    text->label = label;
    text->SetKey(std::move(key));
}

Node* AddCard(Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* card = Place(parent, std::move(name), anchor, position, size);
    AddImage(card, StretchedArt("card", size), true);
    return card;
}

Color InkOn(ButtonLook look) {
    switch (look) {
        case ButtonLook::Primary: return White;
        case ButtonLook::Secondary: return Ink;
        case ButtonLook::Gold: return GoldInk;
        case ButtonLook::Mint:
        case ButtonLook::Danger: return White;
    }
    return White;
}

// Nests the nodes as button, Face, then the icon and Caption, then Label. Button, effect and the
// only pointer target share the outer node. The margins and the font scale with the height, so one
// set of proportions serves every size.
StyledButton AddButton(Node* parent, std::string name, ButtonLook look, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view iconArt) {
    StyledButton b;
    b.node = Place(parent, std::move(name), anchor, position, size);
    AddImage(b.node, StretchedArt(ArtOf(look), size), true);
    b.button = b.node->AddComponent<Button>();
    b.fx = b.node->AddComponent<UIButtonFx>();
    Node* face = b.node->AddChild("Face");
    face->StretchToParent();
    // The lip sizes are given for art 176 high and scaled to this button: at a height of 104 the
    // face starts 17.7 above the bottom, ends 7.1 below the top and is inset 31.2 at the sides.
    face->SetOffsetMin({size.y * 0.3f, ButtonLipBottom * size.y / 176.0f});
    face->SetOffsetMax({-size.y * 0.3f, -ButtonLipTop * size.y / 176.0f});
    float captionLeft = 0.0f;
    if (!iconArt.empty()) {
        const float side = size.y * 0.5f;
        b.icon = AddIcon(face, "Icon", iconArt, {0, 0.5f}, {side * 0.5f, 0}, side);
        // The icon's width plus a gap of 12: a button 176 high gets an 88 icon and a caption that
        // starts at 100.
        captionLeft = side + 12.0f;
    }
    // Equal room on both sides keeps the caption centred on the button.
    Node* caption = Fill(face, "Caption");
    caption->SetOffsetMin({captionLeft, 0});
    caption->SetOffsetMax({-captionLeft, 0});
    b.label = AddLabel(caption, "Label", "", {size.y * 0.34f, InkOn(look), TextAlign::Center, FontWeight::Bold, false});
    return b;
}

// Shadow, face and icon are added in drawing order, the shadow 8 lower so that its edge shows.
// Only the face takes the pointer, while Button sits on its parent. The label in the result stays
// null.
StyledButton AddRoundButton(Node* parent, std::string name, std::string_view iconArt, Vec2 anchor, Vec2 position,
                            float side) {
    StyledButton b;
    b.node = Place(parent, std::move(name), anchor, position, {side, side});
    // A soft shadow disc under a white face, like the card art.
    Node* shadow = Place(b.node, "Shadow", {0.5f, 0.5f}, {0, -8}, {side, side});
    AddImage(shadow, RoundedRect({side, side}, RadiusPill, Shadow.WithAlpha(0.22f)));
    Node* face = Fill(b.node, "Face");
    AddImage(face, RoundedRect({side, side}, RadiusPill, White), true);
    b.button = b.node->AddComponent<Button>();
    b.fx = b.node->AddComponent<UIButtonFx>();
    b.icon = AddIcon(b.node, "Icon", iconArt, {0.5f, 0.5f}, {0, 0}, side * 0.6f);
    return b;
}

// Adds the backdrop before the panel, so the panel is drawn over it. Both are pointer targets, so
// a tap on the panel lands there and not on the backdrop's button.
PopupShell AddPopupShell(UIPopup* popup, Node* node, Vec2 panelSize, bool withClose) {
    node->StretchToParent();
    Node* dim = Fill(node, "Dim");
    // The dim reaches past the safe area so notches and bars darken too.
    dim->SetOffsetMin({-400, -400});
    dim->SetOffsetMax({400, 400});
    AddImage(dim, nullptr, true)->color = Dim;
    popup->backgroundButton = dim->AddComponent<Button>();

    PopupShell shell;
    shell.panel = Place(node, "Panel", {0.5f, 0.5f}, {0, 0}, panelSize);
    AddImage(shell.panel, StretchedArt("panel", panelSize), true);
    popup->panel = shell.panel;

    Node* band = shell.panel->AddChild("Title");
    band->SetAnchors({0, 1}, {1, 1});
    band->SetPivot({0.5f, 1});
    // The band is anchored across the panel's full width, so this delta is subtracted from it: a
    // panel 960 wide gives a title 640 wide. It ends 160 from the right edge, clear of the close
    // icon, which reaches 130 in.
    band->SetSizeDelta({-2 * (Inset + 120), PanelBand - 30});
    band->SetAnchoredPosition({0, -18});
    shell.title = AddLabel(band, "Text", "", {TitleSize, White, TextAlign::Center, FontWeight::Bold, false});
    // A dark rim keeps the white title readable on the band's light top and on a gold ribbon alike.
    OutlinedLabel::Build(shell.title->GetNode(), shell.title, TitleSize * 0.06f)->SetColors(White, TitleRim, White);

    if (withClose) {
        Node* close = AddIcon(shell.panel, "Close", "icon_close", {1, 1}, {-78, -82}, 104);
        // AddIcon makes pictures that ignore the pointer, so the close icon has to be switched on
        // as a target.
        close->GetComponent<Image>()->raycastTarget = true;
        popup->closeButton = close->AddComponent<Button>();
        close->AddComponent<UIButtonFx>();
    }

    shell.content = Fill(shell.panel, "Content");
    // Margins of 58 at the sides, 66 at the foot and 174 at the top, the last being the header
    // band plus 24.
    shell.content->SetOffsetMin({Inset + 18, Inset + 26});
    shell.content->SetOffsetMax({-Inset - 18, -PanelBand - 24});
    return shell;
}

// The panel must already carry an Image, as the one from AddPopupShell does. The borders are 88 on
// three sides and 150 + 40 = 190 for the header.
void LetPanelGrow(Node* panel) {
    Image* card = panel->GetComponent<Image>();
    card->type = ImageType::Sliced;
    card->border = {RadiusCard * 2, RadiusCard * 2, RadiusCard * 2, PanelBand + 40};
}

}  // namespace Rimefold::Style
