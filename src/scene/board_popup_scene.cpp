/*
 * Builds the score board popup with its texts empty and its rows hidden, and stores the parts in
 * BoardPopup, which is to fill them. The list is laid out downward by one running y: the top rows,
 * a gap of dots, then the rows around the player. BuildBoardPopup also adds the popup to the UI
 * manager's list and gives the navigator its way to open it, so the scene's popups node, ui and
 * nav must be set before the call.
 */
#include "scene/board_popup_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "scene/tab_strip.h"
#include "screens/board_popup.h"
#include "screens/navigator.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr Vec2 PanelSize{960, 1640};
constexpr Vec2 RowSize{840, 74};
// Rows are 74 high, so 6 stay free between two of them.
constexpr float RowStep = 80;
constexpr float RankWidth = 130;
constexpr float NameWidth = 370;
// Measured from the panel's top edge, so further down is more negative. ListTop follows TabsY and
// leaves room for the summary line between tabs and rows.
constexpr float TabsY = -Style::PanelBand - 80;
constexpr float ListTop = TabsY - 160;  // the first row's centre

// The player's own row stands out in gold; everyone else's on frost.
constexpr Color OwnFace = Style::Gold;
constexpr Color OtherFace = Style::Frost;

// One line of the board: rank, nickname, score and a Watch button.
BoardPopup::Row BuildRow(Node* panel, const std::string& name, float y) {
    // Across the row's 840 units the rank takes 10 to 140, the name 160 to 530, the score 548 to
    // 748 and the Watch button 764 to 828. Widening one means moving its neighbours.
    BoardPopup::Row row;
    row.node = Style::Place(panel, name, {0.5f, 1}, {0, y}, RowSize);
    // The picture is white so that the colour alone decides the face, and a row can turn gold
    // without a second picture.
    row.face = Style::AddImage(row.node, Style::RoundedRect(RowSize, Style::RadiusPill, Style::White));
    row.face->color = OtherFace;
    // Wide enough for "99,999": the player's part of a busy board ranks that far down.
    Node* rank = Style::Place(row.node, "Rank", {0, 0.5f}, {RankWidth / 2 + 10, 0}, {RankWidth, RowSize.y - 12});
    row.rank = Style::AddLabel(rank, "Text", "", {Style::CaptionSize + 2, Style::Caption});
    Node* nick =
        Style::Place(row.node, "Name", {0, 0.5f}, {RankWidth + 30 + NameWidth / 2, 0}, {NameWidth, RowSize.y - 12});
    row.name = Style::AddLabel(nick, "Text", "", {Style::CaptionSize + 2, Style::Ink, TextAlign::Left});
    Node* score = Style::Place(row.node, "Score", {1, 0.5f}, {-92 - 100, 0}, {200, RowSize.y - 12});
    row.score = Style::AddLabel(score, "Text", "", {Style::CaptionSize + 2, Style::Ink, TextAlign::Right});
    Style::StyledButton watch = Style::AddRoundButton(row.node, "Watch", "icon_play", {1, 0.5f}, {-44, 0}, 64);
    watch.icon->GetComponent<Image>()->color = Style::IceDeep;  // white art on a white face
    row.watch = watch.button;
    // Hidden until there is an entry for it, so a short board shows no blank bars.
    row.node->SetActive(false);
    return row;
}

void BuildList(Node* panel, BoardPopup* popup) {
    Node* summary = Style::Place(panel, "Summary", {0.5f, 1}, {0, TabsY - 96}, {RowSize.x, 56});
    popup->summaryLabel = Style::AddLabel(summary, "Text", "", {Style::CaptionSize, Style::InkSoft});
    // The centre of the next row to build; after the loop it is already one step below the last
    // top row.
    float y = ListTop;
    for (int i = 0; i < BoardPopup::TopCount; ++i, y -= RowStep) {
        popup->topRows.push_back(BuildRow(panel, "Top" + std::to_string(i + 1), y));
    }
    // A few dots where the board goes on down to the player's part.
    Node* gap = Style::Place(panel, "Gap", {0.5f, 1}, {0, y + RowStep / 2 - 26}, {RowSize.x, 40});
    Style::AddLabel(gap, "Text", "\u2022 \u2022 \u2022", {Style::CaptionSize, Style::InkSoft});
    gap->SetActive(false);
    popup->gap = gap;
    y -= 40;
    // The player's own row with AroundSpan rows on either side: a span of 3 would give 7.
    for (int i = 0; i < 2 * BoardPopup::AroundSpan + 1; ++i, y -= RowStep) {
        popup->aroundRows.push_back(BuildRow(panel, "Around" + std::to_string(i + 1), y));
    }
    // Over the list while it is empty: loading, nobody yet, no answer.
    Node* message = Style::Place(panel, "Message", {0.5f, 1}, {0, ListTop - 3 * RowStep}, {RowSize.x - 60, 220});
    popup->messageLabel = Style::AddLabel(message, "Text", "",
                                          {Style::BodySize, Style::InkSoft, TextAlign::Center, FontWeight::Bold, true});
}

void BuildFoot(Node* panel, BoardPopup* popup) {
    // Anchored to the panel's bottom edge, apart from the list. The text ends 295 right of the
    // centre and the settings button begins at 328, so they do not meet.
    Node* you = Style::Place(panel, "You", {0.5f, 0}, {-60, 86}, {RowSize.x - 130, 80});
    popup->youLabel =
        Style::AddLabel(you, "Text", "", {Style::CaptionSize + 2, Style::Ink, TextAlign::Left, FontWeight::Bold, true});
    Style::StyledButton settings =
        Style::AddRoundButton(panel, "SettingsButton", "icon_gear", {0.5f, 0}, {RowSize.x / 2 - 44, 86}, 96);
    popup->settingsButton = settings.button;
}

}  // namespace

BoardPopup* BuildBoardPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("BoardPopup");
    auto* popup = node->AddComponent<BoardPopup>();
    popup->nav = s.nav;
    // Static because the popup keeps pointers to these colours and reads them after this function
    // has returned.
    static constexpr Color own = OwnFace;
    static constexpr Color other = OtherFace;
    popup->ownFace = &own;
    popup->otherFace = &other;
    // The shell comes first, since the tabs, the list and the foot all hang from its panel.
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    Style::BindKey(shell.title, "board_title");
    popup->tabs = AddTabStrip(shell.panel, TabsY, {"Today", "Yesterday"});
    BuildList(shell.panel, popup);
    BuildFoot(shell.panel, popup);
    s.ui->popups.push_back(popup);
    // Holds a bare pointer, so the popup must live as long as openBoard can be called. Opening
    // this way starts on today's board, whichever tab was seen last.
    s.nav->openBoard = [popup] { popup->Show(BoardPopup::Tab::Today); };
    return popup;
}

}  // namespace Rimefold
