/*
 * Builds the statistics popup as a grid of tinted tiles, one for each value of the Stat enum. The
 * panel's height is worked out at compile time from the number of stats, so the grid and its frame
 * grow together. BuildStatisticsPopup makes the shell, then BuildTile places each tile by its enum
 * value and stores the figure's label in the popup under that same index. It ends by giving the
 * navigator a callback that opens the popup.
 */
#include "scene/statistics_popup_scene.h"

#include <string>

#include "engine/label.h"
#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "screens/navigator.h"
#include "screens/statistics_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

using Stat = StatisticsPopup::Stat;

// Three tiles and two gaps take 3 * 264 + 2 * 18 = 828, which leaves 46 at each side of the panel.
constexpr float PanelWidth = 920;
constexpr float TileWidth = 264;
constexpr float TileHeight = 196;
constexpr float Gap = 18;
constexpr int Columns = 3;
// Integer division would drop a partly filled row from the panel's height, hence the assertion
// below.
constexpr int Rows = static_cast<int>(StatisticsPopup::StatCount) / Columns;
static_assert(StatisticsPopup::StatCount % Columns == 0, "the tiles fill whole rows");
constexpr float GridTop = Style::PanelBand + 34;
// Header, tiles, the gaps between rows and 60 at the foot: four rows would give 184 + 784 + 54 +
// 60 = 1082.
constexpr float PanelHeight = GridTop + Rows * TileHeight + (Rows - 1) * Gap + 60;

// One tint per row: Classic, every game, levels, the daily challenge.
Color TintOfRow(int row) {
    switch (row) {
        case 0: return Style::Ice.WithAlpha(0.45f);
        case 1: return Style::Frost;
        case 2: return Color::FromRgb8(60, 207, 154, 60);
        default: return Style::Gold.WithAlpha(0.3f);
    }
}

// The enum value picks the place, row by row: 4 is column 1 of row 1, so x = 0 and y = -(184 + 214
// + 98) = -496.
void BuildTile(StatisticsPopup* popup, Node* panel, Stat stat) {
    const int i = static_cast<int>(stat);
    const float x = (static_cast<float>(i % Columns) - 0.5f * static_cast<float>(Columns - 1)) * (TileWidth + Gap);
    const int row = i / Columns;
    const float y = -(GridTop + static_cast<float>(row) * (TileHeight + Gap) + TileHeight / 2);
    Node* tile = Style::Place(panel, "Stat" + std::to_string(i), {0.5f, 1}, {x, y}, {TileWidth, TileHeight});
    Style::AddImage(tile, Style::RoundedRect({TileWidth, TileHeight}, Style::RadiusCard, TintOfRow(i / Columns)));
    // The figure above, its caption (up to two lines) below.
    Node* value = Style::Fill(tile, "Value");
    value->SetOffsetMin({14, 96});
    value->SetOffsetMax({-14, -14});
    popup->values[static_cast<size_t>(i)] = Style::AddLabel(value, "Text", "0", {Style::HeadingSize, Style::Ink});
    Node* caption = Style::Fill(tile, "Caption");
    caption->SetOffsetMin({12, 14});
    // Puts the caption's top 92 above the tile's foot, 4 under the figure's area, which starts at
    // 96.
    caption->SetOffsetMax({-12, -(TileHeight - 92)});
    Style::AddKeyLabel(caption, "Text", std::string(StatisticsPopup::CaptionKey(stat)),
                       {30, Style::InkSoft, TextAlign::Center, FontWeight::Regular, true});
}

}  // namespace

StatisticsPopup* BuildStatisticsPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("StatisticsPopup");
    auto* popup = node->AddComponent<StatisticsPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, {PanelWidth, PanelHeight}, true);
    Style::BindKey(shell.title, "statistics");
    // The cast relies on the Stat values running from 0 without gaps.
    for (size_t i = 0; i < StatisticsPopup::StatCount; ++i) BuildTile(popup, shell.panel, static_cast<Stat>(i));
    // Holds a plain pointer, so the popup must still exist whenever the navigator calls this.
    s.nav->openStatistics = [popup] { popup->Open(); };
    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
