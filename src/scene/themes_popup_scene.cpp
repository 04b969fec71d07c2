/*
 * Lays out the themes popup from the top down: the common shell, a coin pill, the tab strip and a
 * grid of four cards. Each card gets its nodes, sprites and colours here but no theme, so
 * pictures, names and captions start empty. The popup receives the tabs and the cards, then joins
 * the manager's list.
 */
#include "scene/themes_popup_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "scene/coin_pill.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "scene/tab_strip.h"
#include "screens/theme_card.h"
#include "screens/themes_popup.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr Vec2 PanelSize{960, 1610};
constexpr Vec2 CardSize{400, 540};
constexpr Vec2 ActionSize{330, 124};
constexpr float CardGap = 34;
constexpr int Columns = 2;
constexpr int Rows = 2;
// -320 from the panel's top: the 150 of the header band and 170 more, which clears the coin pill.
constexpr float TabsY = -Style::PanelBand - 170;

ThemeCard* BuildCard(Node* panel, int index, Vec2 position) {
    Node* node = Style::Place(panel, "Card" + std::to_string(index + 1), {0.5f, 1}, position, CardSize);
    auto* card = node->AddComponent<ThemeCard>();

    Style::AddImage(Style::Fill(node, "Face"), StretchedArt("theme_card", CardSize));

    Node* preview = Style::Place(node, "Preview", {0.5f, 1}, {0, -190}, {292, 292});
    // Starts without a sprite; whatever shape of picture it is given later keeps its proportions
    // inside the square.
    card->preview = Style::AddImage(preview, nullptr);
    card->preview->preserveAspect = true;

    Node* name = Style::Place(node, "Name", {0.5f, 1}, {0, -372}, {CardSize.x - 40, 56});
    card->nameLabel = Style::AddLabel(name, "Text", "", {42, Style::Ink});

    Node* action = Style::Place(node, "Action", {0.5f, 0}, {0, 76}, ActionSize);
    card->actionImage = Style::AddImage(action, nullptr, true);
    card->actionButton = action->AddComponent<Button>();
    action->AddComponent<UIButtonFx>();
    // All three faces and their caption colours are prepared now, so the card can switch state
    // without building art. The image itself starts with none of them.
    card->buySprite = StretchedArt("button_gold", ActionSize);
    card->selectSprite = StretchedArt("button_mint", ActionSize);
    card->selectedSprite = StretchedArt("button_selected", ActionSize);
    card->buyText = Style::GoldInk;
    card->selectText = Style::White;
    card->selectedText = Style::InkOn(Style::ButtonLook::Secondary);
    Node* caption = Style::Fill(action, "Caption");
    // The lip insets shrink with the button: at 124 high they come to about 21 units below and 8.5
    // above.
    caption->SetOffsetMin({40, Style::ButtonLipBottom * ActionSize.y / 176.0f});
    caption->SetOffsetMax({-40, -Style::ButtonLipTop * ActionSize.y / 176.0f});
    card->coinIcon = Style::AddIcon(caption, "Coin", "icon_coin", {0, 0.5f}, {30, 0}, 60);
    card->actionLabel = Style::AddLabel(caption, "Label", "", {48, Style::GoldInk});

    // Last, so its tick sits on top of the card; the ring is wider than the card and hides nothing.
    card->selectedMark = Style::Place(node, "Selected", {0.5f, 0.5f}, {0, 0}, CardSize + Vec2{30, 30});
    Style::AddImage(card->selectedMark, StretchedArt("theme_frame", CardSize + Vec2{30, 30}));
    // The frame reaches 15 units past the card on each side, so the tick's centre ends up 43 units
    // inside the card's top right corner.
    Style::AddIcon(card->selectedMark, "Tick", "day_claimed", {1, 1}, {-58, -58}, 88);
    return card;
}

}  // namespace

ThemesPopup* BuildThemesPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("ThemesPopup");
    auto* popup = node->AddComponent<ThemesPopup>();
    popup->nav = s.nav;
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::BindKey(shell.title, "themes");
    Node* panel = shell.panel;

    AddCoinPill(panel, {0.5f, 1}, {0, -Style::PanelBand - 62}, {300, 92}, true);
    popup->tabs = AddTabStrip(panel, TabsY, {"BlockStyles", "Backdrops"});
    // 56 is half the strip's height and 40 the space under it, which puts the top of the cards at
    // -416.
    const float top = TabsY - 56 - 40;
    for (int i = 0; i < Columns * Rows; ++i) {
        const int column = i % Columns;
        const int row = i / Columns;
        // Card 3 falls in column 1, row 1: x is 0.5 * 434 = 217 and y is -416 - 270 - 574 = -1260,
        // so its lower edge is 80 units above the panel's foot.
        const Vec2 position{(static_cast<float>(column) - 0.5f) * (CardSize.x + CardGap),
                            top - CardSize.y * 0.5f - static_cast<float>(row) * (CardSize.y + CardGap)};
        popup->cards.push_back(BuildCard(panel, i, position));
    }
    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
