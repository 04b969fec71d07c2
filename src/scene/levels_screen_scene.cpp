#include "scene/levels_screen_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "scene/game_art.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "screens/level_node.h"
#include "screens/levels_screen.h"
#include "screens/navigator.h"
#include "ui/art_sprite.h"
#include "ui/cover_fit.h"
#include "ui/outlined_label.h"
#include "ui/stretchable_svg.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr Vec2 TitleCard{540, 190};

constexpr int ChapterLooks = 5;
constexpr float NodeSide = 158;
constexpr float TopBar = 330;     // from the top of the safe area to the map
constexpr float BottomBar = 250;  // from the bottom of the safe area to the map

void BuildBackdrop(Node* screen, LevelsScreen* levels) {
    // Reaches past the safe area so notches and bars show the chapter's sky too.
    Node* area = Style::Fill(screen, "Backdrop");
    area->SetOffsetMin({-400, -400});
    area->SetOffsetMax({400, 400});
    Node* picture = Style::Fill(area, "Picture");
    for (int i = 1; i <= ChapterLooks; ++i) {
        levels->chapterBackdrops.push_back(ArtSprite("map/chapter_" + std::to_string(i) + ".svg"));
    }
    levels->backdrop = Style::AddImage(picture, levels->chapterBackdrops.front());
    picture->AddComponent<CoverFit>();
}

Style::StyledButton AddArrowButton(Node* parent, std::string name, Vec2 anchor, Vec2 position, float side,
                                   bool pointsRight) {
    Style::StyledButton b = Style::AddRoundButton(parent, std::move(name), "icon_play", anchor, position, side);
    b.icon->GetComponent<Image>()->sprite = ArtSprite("map/arrow.svg");
    if (pointsRight) b.icon->SetRotation(180);
    // Dims with its interactable state (see LevelsScreen::Refresh).
    b.node->AddComponent<Group>();
    return b;
}

void BuildTopBar(Node* screen, LevelsScreen* levels) {
    levels->backButton = AddArrowButton(screen, "BackButton", {0, 1}, {Style::Margin + 60, -100}, 120, false).button;

    // Narrow enough that the back button and the star counter keep clear of it.
    Node* title = Style::Place(screen, "Chapter", {0.5f, 1}, {0, -130}, {TitleCard.x, TitleCard.y});
    Node* shadow = Style::Place(title, "Shadow", {0.5f, 0.5f}, {0, -10}, {TitleCard.x, TitleCard.y});
    Style::AddImage(shadow, Style::RoundedRect(TitleCard, Style::RadiusCard, Style::Shadow.WithAlpha(0.3f)));
    Node* face = Style::Fill(title, "Face");
    Style::AddImage(face, Style::RoundedRect(TitleCard, Style::RadiusCard, Style::White.WithAlpha(0.94f)));
    Node* name = Style::Place(title, "Name", {0.5f, 1}, {0, -72}, {TitleCard.x - 50, 84});
    levels->chapterLabel = Style::AddLabel(name, "Text", "", {Style::HeadingSize + 4, Style::Ink});
    Node* range = Style::Place(title, "Range", {0.5f, 0}, {0, 50}, {TitleCard.x - 50, 56});
    levels->chapterRange = Style::AddLabel(range, "Text", "", {Style::CaptionSize, Style::Caption});

    Node* stars = Style::Place(screen, "Stars", {1, 1}, {-Style::Margin - 100, -100}, {200, 100});
    Style::AddImage(stars, StretchedArt("button_secondary", {200, 100}));
    Style::AddIcon(stars, "Icon", "icon_star", {0, 0.5f}, {46, 4}, 70);
    Node* value = Style::Fill(stars, "Value");
    value->SetOffsetMin({80, 16});
    value->SetOffsetMax({-22, -4});
    levels->starsLabel = Style::AddLabel(value, "Text", "", {44, Style::Ink});
}

LevelNode* BuildNode(Node* map, int index) {
    Node* node = Style::Place(map, "Level" + std::to_string(index + 1), {0.5f, 0.5f}, {0, 0}, {NodeSide, NodeSide});
    auto* level = node->AddComponent<LevelNode>();
    level->doneSprite = ArtSprite("map/node_done.svg");
    level->currentSprite = ArtSprite("map/node_current.svg");
    level->lockedSprite = ArtSprite("map/node_locked.svg");
    level->face = Style::AddImage(node, level->doneSprite, true);
    level->button = node->AddComponent<Button>();
    level->fx = node->AddComponent<UIButtonFx>();
    // A locked level answers with its own buzz, an open one with the popup's sound.
    level->fx->clickSound = false;

    Node* number = Style::Place(node, "Number", {0.5f, 0.5f}, {0, 4}, {120, 84});
    level->numberLabel = Style::AddLabel(number, "Text", "", {60, Style::White});
    // A dark rim keeps white numbers readable on every face, the bright current one included.
    OutlinedLabel::Build(level->numberLabel->GetNode(), level->numberLabel, 4.0f)
        ->SetColors(Style::White, Style::TitleRim, Style::White);

    // A locked level still shows its number; the padlock sits on its shoulder.
    Node* lock = Style::Place(node, "Lock", {1, 1}, {-26, -26}, {60, 60});
    Style::AddImage(lock, GameArt("icon_lock"))->preserveAspect = true;
    level->lockIcon = lock;

    Node* row = Style::Place(node, "Stars", {0.5f, 0}, {0, -12}, {170, 60});
    level->starsRow = row;
    level->starFull = GameArt("star_filled");
    level->starEmpty = GameArt("star_empty");
    const float x[] = {-48, 0, 48};
    const float y[] = {0, 8, 0};
    const float side[] = {46, 54, 46};
    for (size_t i = 0; i < 3; ++i) {
        Node* star = Style::Place(row, "Star" + std::to_string(i), {0.5f, 0.5f}, {x[i], y[i]}, {side[i], side[i]});
        star->SetRotation(i == 0 ? 12.0f : i == 2 ? -12.0f : 0.0f);
        level->stars[i] = Style::AddImage(star, level->starEmpty);
        level->stars[i]->preserveAspect = true;
    }
    return level;
}

void BuildMap(Node* screen, LevelsScreen* levels) {
    Node* area = Style::Fill(screen, "MapArea");
    area->SetOffsetMin({0, BottomBar});
    area->SetOffsetMax({0, -TopBar});
    // The map rests at (0, 0) inside its area: paging slides it from there and back.
    Node* map = Style::Fill(area, "Map");
    levels->map = map;
    // The trail first, so every node draws above the dots that lead to it.
    const Sprite* dot = ArtSprite("map/trail_dot.svg");
    for (int d = 0; d < (LevelsScreen::PerChapter - 1) * LevelsScreen::TrailDots; ++d) {
        Node* node = Style::Place(map, "Trail" + std::to_string(d), {0.5f, 0.5f}, {0, 0}, {28, 28});
        Style::AddImage(node, dot);
        levels->trail.push_back(node);
    }
    for (int i = 0; i < LevelsScreen::PerChapter; ++i) levels->nodes[static_cast<size_t>(i)] = BuildNode(map, i);
}

void BuildPaging(Node* screen, LevelsScreen* levels) {
    // Turning the page clicks by itself, so the arrows stay quiet.
    Style::StyledButton prev = AddArrowButton(screen, "PrevButton", {0.5f, 0}, {-300, 130}, 150, false);
    prev.fx->clickSound = false;
    levels->prevButton = prev.button;
    Style::StyledButton next = AddArrowButton(screen, "NextButton", {0.5f, 0}, {300, 130}, 150, true);
    next.fx->clickSound = false;
    levels->nextButton = next.button;

    Node* page = Style::Place(screen, "Page", {0.5f, 0}, {0, 130}, {240, 96});
    Style::AddImage(page, Style::RoundedRect({240, 96}, Style::RadiusPill, Style::White.WithAlpha(0.85f)));
    Node* text = Style::Fill(page, "Text", 12);
    levels->pageLabel = Style::AddLabel(text, "Label", "", {Style::BodySize, Style::Caption});
}

}  // namespace

LevelsScreen* BuildLevelsScreen(InterfaceScene& s) {
    Node* node = Style::Fill(s.screens, "LevelsScreen");
    auto* levels = node->AddComponent<LevelsScreen>();
    BuildBackdrop(node, levels);
    BuildMap(node, levels);
    BuildTopBar(node, levels);
    BuildPaging(node, levels);
    s.ui->screens.push_back(levels);

    UIManager* ui = s.ui;
    s.nav->showLevels = [ui] { ui->Show<LevelsScreen>(); };
    return levels;
}

}  // namespace Rimefold
