/*
 * Builds the goal card and fills a GoalPanel with pointers to the parts that change during a
 * level. BuildGoalPanel makes the card and one row, then puts in the moves box, three gem chips,
 * the ice chip and the score goal, in that order. The pieces get no position of their own because
 * the row component lays them out. The chips and the whole panel start hidden, while the moves box
 * and score goal are left active inside it.
 */
#include "scene/goal_panel_scene.h"

#include <string>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/game_art.h"
#include "scene/style.h"
#include "views/board_view.h"
#include "views/centered_row.h"
#include "views/goal_panel.h"

namespace Rimefold {
namespace {

constexpr Vec2 PanelSize{1000.0f, 200.0f};
constexpr Vec2 ChipSize{104.0f, 160.0f};
constexpr Vec2 MovesSize{176.0f, 160.0f};
constexpr Vec2 ScoreSize{280.0f, 160.0f};
constexpr float IconSide = 88.0f;

// `index` goes into the node's name; the slot in the panel's chips is chosen by the caller. A
// frozen chip gets one extra layer, and everything after that is the same for both kinds.
GoalPanel::Chip BuildChip(Node* row, int index, const Sprite* icon, bool frozen) {
    GoalPanel::Chip chip;
    chip.root = Style::Place(row, "Chip" + std::to_string(index), {0.5f, 0.5f}, {}, ChipSize);
    const Vec2 iconAt{0.0f, 30.0f};
    if (frozen) {
        // The ice chip shows a frozen block: the glacier tone under the ice, the
        // same in every skin so that the goal reads the same whatever the player picked.
        const Vec2 side{IconSide - 8.0f, IconSide - 8.0f};
        // The block is 80 wide under an 88 icon, so 4 of ice shows around it. It must be added
        // before the icon to lie beneath it.
        Style::AddImage(Style::Place(chip.root, "Frozen", {0.5f, 0.5f}, iconAt, side),
                        Style::RoundedRect(side, 18.0f, BoardView::ToneColors[6]));
    }
    chip.icon = Style::AddImage(Style::Place(chip.root, "Icon", {0.5f, 0.5f}, iconAt, {IconSide, IconSide}), icon);
    Node* countBox = Style::Place(chip.root, "Count", {0.5f, 0.0f}, {0.0f, 26.0f}, {ChipSize.x, 52.0f});
    chip.count = Style::AddLabel(countBox, "Text", "0", {.size = 46.0f, .color = Style::Ink});
    // The tick takes the count's place at the foot of the chip, so a finished goal has to hide one
    // when it shows the other.
    chip.done = Style::Place(chip.root, "Done", {0.5f, 0.0f}, {0.0f, 26.0f}, {50.0f, 50.0f});
    Style::AddImage(chip.done, GameArt("tick"));
    chip.done->SetActive(false);
    chip.root->SetActive(false);
    return chip;
}

// The moves box is a dark badge with its caption above and a large number below; the number reads
// 0 until it is set.
void BuildMoves(GoalPanel& panel, Node* root) {
    panel.movesBox = Style::Place(root, "Moves", {0.5f, 0.5f}, {}, MovesSize);
    Style::AddImage(panel.movesBox, Style::RoundedRect(MovesSize, 40.0f, Style::Ink));
    Node* caption = Style::Place(panel.movesBox, "Caption", {0.5f, 1.0f}, {0.0f, -30.0f}, {170.0f, 44.0f});
    Style::AddKeyLabel(caption, "Text", "moves",
                       {.size = 32.0f, .color = Style::White.WithAlpha(0.85f), .weight = FontWeight::Regular});
    Node* number = Style::Place(panel.movesBox, "Count", {0.5f, 0.0f}, {0.0f, 56.0f}, {170.0f, 92.0f});
    panel.movesLabel = Style::AddLabel(number, "Text", "0", {.size = 80.0f, .color = Style::White});
}

void BuildScoreGoal(GoalPanel& panel, Node* root) {
    panel.scoreGoal = Style::Place(root, "Score", {0.5f, 0.5f}, {}, ScoreSize);
    Node* caption = Style::Place(panel.scoreGoal, "Caption", {0.5f, 1.0f}, {0.0f, -26.0f}, {ScoreSize.x, 44.0f});
    Style::AddKeyLabel(caption, "Text", "target",
                       {.size = 32.0f, .color = Style::InkSoft, .weight = FontWeight::Regular});
    Node* target = Style::Place(panel.scoreGoal, "Target", {0.5f, 0.5f}, {0.0f, 6.0f}, {ScoreSize.x, 60.0f});
    panel.scoreTarget = Style::AddLabel(target, "Text", "0", {.size = 52.0f, .color = Style::Ink});
    const Vec2 trackSize{ScoreSize.x - 20.0f, 34.0f};
    Node* track = Style::Place(panel.scoreGoal, "Track", {0.5f, 0.0f}, {0.0f, 30.0f}, trackSize);
    Style::AddImage(track, Style::RoundedRect(trackSize, 17.0f, Style::Frost));
    Node* bar = Style::Fill(track, "Bar", 5.0f);
    // Fill leaves 5 on each side, so the art is drawn 10 smaller both ways: a track of 260 by 34
    // holds a bar of 250 by 24. Radius 12 is half of 24, which keeps the ends fully round.
    panel.scoreBar = Style::AddImage(bar, Style::RoundedRect(trackSize - Vec2{10.0f, 10.0f}, 12.0f, Style::IceDeep));
    // Progress uncovers the bar from one end instead of resizing it, so its art is not squashed.
    // It starts empty.
    panel.scoreBar->type = ImageType::Filled;
    panel.scoreBar->fillMethod = FillMethod::Horizontal;
    panel.scoreBar->fillAmount = 0.0f;
}

}  // namespace

GoalPanel* BuildGoalPanel(Node& parent) {
    Node* root = Style::Place(&parent, "Goals", {0.5f, 0.5f}, {}, PanelSize);
    Style::AddImage(root, Style::RoundedRect(PanelSize, Style::RadiusCard, Style::White.WithAlpha(0.93f)));
    GoalPanel* panel = root->AddComponent<GoalPanel>();

    // One centred row, so whatever goals a level has sit balanced on the card.
    Node* row = Style::Place(root, "Row", {0.5f, 0.5f}, {}, {PanelSize.x - 28.0f, ChipSize.y});
    // With everything shown, the pieces fill the row exactly: 176 + 4 * 104 + 280 = 872, plus five
    // gaps of 20, makes 972, which is the card's 1000 less 28. A wider piece or another chip would
    // overflow it.
    row->AddComponent<CenteredRow>()->spacing = 20.0f;
    BuildMoves(*panel, row);
    const auto gems = GemArt();
    for (size_t k = 0; k < gems.size(); ++k) panel->chips[k] = BuildChip(row, static_cast<int>(k), gems[k], false);
    // Slot 3 follows the three gem slots and holds the ice chip, so the order of chips carries
    // meaning.
    panel->chips[3] = BuildChip(row, 3, GameArt("ice"), true);
    BuildScoreGoal(*panel, row);

    root->SetActive(false);
    return panel;
}

}  // namespace Rimefold
