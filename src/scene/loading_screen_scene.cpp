/*
 * Assembles the loading screen as a node tree and wires its changing parts into the LoadingScreen
 * component. The logo, the bar's fill image and the version label are stored there, so later
 * updates need no search through the tree. The screen joins s.ui last, when those fields are
 * already set.
 */
#include "scene/loading_screen_scene.h"

#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/backdrop_ink.h"
#include "scene/interface_scene.h"
#include "scene/logo.h"
#include "scene/style.h"
#include "screens/loading_screen.h"
#include "ui/idle_motion.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr Vec2 BarSize{700, 52};
constexpr float BarBorder = 8;

}  // namespace

LoadingScreen* BuildLoadingScreen(InterfaceScene& s) {
    Node* node = Style::Fill(s.screens, "LoadingScreen");
    auto* screen = node->AddComponent<LoadingScreen>();

    Node* logoHolder = Style::Place(node, "LogoHolder", {0.5f, 0.5f}, {0, 230}, {880, 650});
    // At width 860 the art is about 634 high, which fits the 650 high holder. The bob sits on the
    // holder, so the logo node's own scale and position stay free for other animation.
    screen->logo = AddLogo(logoHolder, {0.5f, 0.5f}, {0, 0}, 860);
    auto* bob = logoHolder->AddComponent<IdleMotion>();
    bob->kind = IdleMotion::Kind::Bob;
    bob->amount = 12;
    bob->period = 3.2f;

    // The bar: a frosted track with an inset ice-blue fill and a shine.
    Node* bar = Style::Place(node, "Bar", {0.5f, 0}, {0, 380}, BarSize + Vec2{2 * BarBorder, 2 * BarBorder});
    Style::AddImage(bar, Style::RoundedRect(bar->Size(), Style::RadiusPill, Style::Shadow.WithAlpha(0.45f)));
    Node* well = Style::Fill(bar, "Well", BarBorder);
    Style::AddImage(well, Style::RoundedRect(BarSize, Style::RadiusPill, Style::Ink.WithAlpha(0.55f)));
    Node* fill = Style::Fill(well, "Fill");
    Image* fillImage = Style::AddImage(fill, Style::RoundedRect(BarSize, Style::RadiusPill, Style::IceDeep));
    // A filled image keeps its full 700 width and fillAmount decides how much of it shows, so the
    // rounded shape is not squeezed at low progress. It starts at 0, an empty bar.
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillOrigin = 0;
    fillImage->fillAmount = 0;
    screen->barFill = fillImage;
    // A soft shine over the top half makes the bar read as ice.
    Node* shine = Style::Place(well, "Shine", {0.5f, 1}, {0, -12}, {BarSize.x - 36, 14});
    Style::AddImage(shine, Style::RoundedRect({BarSize.x - 36, 14}, Style::RadiusPill, Style::White.WithAlpha(0.35f)));

    Node* caption = Style::Place(node, "Caption", {0.5f, 0}, {0, 480}, {800, 70});
    Label* loadingLabel = Style::AddKeyLabel(caption, "Text", "loading", {Style::BodySize});

    Node* version = Style::Place(node, "Version", {0.5f, 0}, {0, 120}, {600, 50});
    screen->versionLabel =
        Style::AddLabel(version, "Text", "", {Style::CaptionSize, Style::Ink, TextAlign::Center, FontWeight::Regular});

    // Both sit straight on the backdrop, so they take its ink.
    auto* ink = node->AddComponent<BackdropInk>();
    // The two lists pair up by index: the caption at full strength, the version at 0.75.
    ink->labels = {loadingLabel, screen->versionLabel};
    ink->alphas = {1.0f, 0.75f};

    s.ui->screens.push_back(screen);
    return screen;
}

}  // namespace Rimefold
