/*
 * Builds the node tree of the placeholder ads: a banner strip at the bottom and a full-screen card
 * with a countdown ring. BuildAdPlaceholderView makes the root and its view component, then each
 * builder adds one branch and stores in the view the parts that change later. The banner comes
 * first, so the full-screen branch is the later sibling. The title and the countdown text are left
 * empty here.
 */
#include "scene/ad_placeholder_view_scene.h"

#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/node.h"
#include "scene/ad_art.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "screens/app_info.h"
#include "ui/outlined_label.h"
#include "ui/safe_area.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_button_fx.h"
#include "views/ad_placeholder_view.h"

namespace Rimefold {
namespace {

constexpr Vec2 CardSize{860, 880};
constexpr float BannerHeight = 150;  // units; a phone banner's 50 points at the reference width
// The size the ring pictures are drawn at; the countdown text below is placed by it too.
constexpr float RingSide = 320;

void BuildBanner(AdPlaceholderView& view, Node* root) {
    // Stands on the bottom safe inset, as a network's banner does.
    Node* fitted = Style::Fill(root, "BannerArea");
    auto* safe = fitted->AddComponent<SafeArea>();
    // Only the bottom inset is kept, so the strip still runs the full width of the screen.
    safe->top = safe->left = safe->right = false;
    Node* banner = fitted->AddChild("Banner");
    // The anchors span the parent's width, so a size delta of 0 means full width, and the pivot on
    // the lower edge lets the height grow upward.
    banner->SetAnchors({0, 0}, {1, 0});
    banner->SetPivot({0.5f, 0});
    banner->SetSizeDelta({0, BannerHeight});
    banner->SetAnchoredPosition({0, 0});
    // It swallows taps: nothing under the banner reacts to one.
    Style::AddImage(banner, nullptr, true)->color = Style::Clear;
    // The face reaches past the strip's sides, and its shadow above its top.
    Node* face = Style::Fill(banner, "Face");
    // The 18 above is the shadow part of BannerFace: 150 + 18 gives the picture's height of 168,
    // so it is not squeezed upright.
    face->SetOffsetMin({-300, 0});
    face->SetOffsetMax({300, 18});
    Style::AddImage(face, AdArt::BannerFace());

    // 120 is half the tag's width, which puts its left edge exactly at the margin; the play button
    // does the same on the right with 50.
    Node* tag = Style::Place(banner, "Tag", {0, 0.5f}, {Style::Margin + 120, 0}, {240, 58});
    Style::AddImage(tag, Style::RoundedRect({240, 58}, Style::RadiusPill, Style::Gold));
    Style::AddKeyLabel(tag, "Text", "ad_placeholder_banner",
                       {30, Style::GoldInk, TextAlign::Center, FontWeight::Bold, false});

    Node* name = Style::Place(banner, "Name", {0.5f, 0.5f}, {70, 0}, {500, 90});
    Style::AddIcon(name, "Flake", "icon_snowflake", {0, 0.5f}, {40, 0}, 72)->GetComponent<Image>()->color =
        Style::IceDeep;
    Node* text = Style::Fill(name, "Text");
    // The flake, 72 wide around 40, ends at 76, so the text starts 20 after it.
    text->SetOffsetMin({96, 0});
    Style::AddLabel(text, "Label", AppInfo::ProductName(),
                    {Style::HeadingSize, Style::Ink, TextAlign::Left, FontWeight::Bold});

    Node* play = Style::Place(banner, "Play", {1, 0.5f}, {-Style::Margin - 50, 0}, {100, 100});
    Style::AddImage(play, Style::RoundedRect({100, 100}, Style::RadiusPill, Style::IceDeep));
    Style::AddIcon(play, "Icon", "icon_play", {0.5f, 0.5f}, {4, 0}, 56);
    view.banner = banner;
}

void BuildFullscreen(AdPlaceholderView& view, Node* root) {
    Node* cover = Style::Fill(root, "Fullscreen");
    view.fullscreen = cover->AddComponent<Group>();
    Node* dim = Style::Fill(cover, "Dim");
    // Reaches 400 past each side, so the dimming has no visible edge where the screen extends
    // beyond the root.
    dim->SetOffsetMin({-400, -400});
    dim->SetOffsetMax({400, 400});
    // Without a sprite this is a plain colour, and it takes the taps meant for what lies beneath.
    Style::AddImage(dim, nullptr, true)->color = Style::Ink.WithAlpha(0.9f);

    Node* card = Style::Place(cover, "Card", {0.5f, 0.5f}, {0, 0}, CardSize);
    Style::AddImage(card, StretchedArt("panel", CardSize), true);
    view.card = card;
    Node* band = card->AddChild("Title");
    band->SetAnchors({0, 1}, {1, 1});
    band->SetPivot({0.5f, 1});
    // A negative size delta narrows the band by the same amount on both sides, which keeps the
    // title centred and clear of the corner with the close button.
    band->SetSizeDelta({-2 * (Style::Inset + 120), Style::PanelBand - 30});
    band->SetAnchoredPosition({0, -18});
    view.title = Style::AddLabel(band, "Text", "", {Style::TitleSize, Style::White, TextAlign::Center});
    // The popups' dark rim: bare white on the band's light blue would not read.
    OutlinedLabel::Build(view.title->GetNode(), view.title, Style::TitleSize * 0.06f)
        ->SetColors(Style::White, Style::TitleRim, Style::White);

    // The centre lies half a ring below a gap of 60 under the title band, so 220 below the band.
    Node* stage =
        Style::Place(card, "Ring", {0.5f, 1}, {0, -Style::PanelBand - 60 - RingSide / 2}, {RingSide, RingSide});
    Style::AddImage(stage, AdArt::RingTrack());
    Node* fill = Style::Fill(stage, "Fill");
    Image* ring = Style::AddImage(fill, AdArt::RingFill());
    // A radial fill shows only a share of the ring; at 0 just the track is seen until the view
    // sets fillAmount.
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 0;
    ring->fillAmount = 0;
    view.ring = ring;
    Style::AddIcon(stage, "Icon", "icon_ad", {0.5f, 0.5f}, {0, 0}, 150);

    // The seconds, then a sentence that may take two lines.
    Node* countdown =
        Style::Place(card, "Countdown", {0.5f, 1}, {0, -Style::PanelBand - 60 - RingSide - 130}, {720, 200});
    // Its box is centred 130 below the ring and 200 high, which leaves 30 between them.
    view.countdown =
        Style::AddLabel(countdown, "Text", "", {80, Style::Ink, TextAlign::Center, FontWeight::Bold, true});

    Node* close = Style::AddIcon(card, "Close", "icon_close", {1, 1}, {-78, -82}, 104);
    // Taps reach the button through its image, so the image has to accept them.
    close->GetComponent<Image>()->raycastTarget = true;
    view.closeButton = close->AddComponent<Button>();
    close->AddComponent<UIButtonFx>();
}

}  // namespace

AdPlaceholderView* BuildAdPlaceholderView(InterfaceScene& s) {
    Node* root = Style::Fill(s.canvas, "AdPlaceholder");
    auto* view = root->AddComponent<AdPlaceholderView>();
    BuildBanner(*view, root);
    BuildFullscreen(*view, root);
    return view;
}

}  // namespace Rimefold
