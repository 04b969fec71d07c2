// LevelsScreen: the levels map. One page per chapter of 20 levels, laid out
// as a winding path from the bottom left; done levels show their stars, the
// next one pulses, later ones are locked. The player pages with the arrow
// buttons or a horizontal swipe, and an open level leads to the level start
// popup.
//
// The scene sets every reference before the first frame; `pageLabel`,
// `backdrop`, `trail` and `chapterBackdrops` are optional looks. Shown only through UIManager.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "platform/event.h"
#include "ui/ui_screen.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class LevelNode;
class Node;
struct Sprite;

class LevelsScreen : public UIScreen {
public:
    static constexpr int32_t PerChapter = 20;
    // Share of the screen width a swipe must cover to turn the page.
    static constexpr float SwipeShare = 0.18f;

    std::array<LevelNode*, PerChapter> nodes{};
    Button* backButton = nullptr;
    Button* prevButton = nullptr;
    Button* nextButton = nullptr;
    Label* chapterLabel = nullptr;
    Label* chapterRange = nullptr;
    Label* starsLabel = nullptr;
    Node* map = nullptr;  // the parent of the nodes; slides in when the chapter changes
    int32_t chapter = 0;
    Vec2 swipeStart;
    bool swiping = false;

    // Looks: "3 / 5" between the arrows, the page's picture per chapter
    // (cycled), and the dots of the path between neighbouring nodes,
    // `TrailDots` per gap, children of `map`.
    Label* pageLabel = nullptr;
    Image* backdrop = nullptr;
    std::vector<const Sprite*> chapterBackdrops;
    std::vector<Node*> trail;
    static constexpr int32_t TrailDots = 2;

    // At least 1, even without levels.
    static int32_t Chapters();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    bool OnBack() override;
    void OnRectSizeChanged() override;
    void OnUpdate() override;

    // Rebinds the nodes, captions and paging buttons from the player record.
    void Refresh();
    // Places the nodes (and the trail) on the path for the map's current size.
    void LayoutNodes();
    // Turns to chapter `c` (clamped); nothing, not even a sound, when it is the shown one.
    void Go(int32_t c);
    void OnNode(LevelNode* n);

    // Where node `i` sits on a map of `mapHeight` units.
    // Node i of a chapter's page. Each chapter winds its own way (cycled every
    // PathShapes chapters): the first snakes along rows from the bottom left,
    // the next from the bottom right, then up columns from either side, then
    // along rows in a wave; neighbouring levels always stay neighbours.
    static constexpr int32_t PathShapes = 5;
    static Vec2 NodePosition(int32_t i, float mapHeight, int32_t chapter = 0);

private:
    void Swipe();
    void ShowHome();

    Subscription languageChanged_;
    Subscription progressChanged_;
    Subscription backClicked_;
    Subscription prevClicked_;
    Subscription nextClicked_;
    std::array<Subscription, PerChapter> nodeClicked_;
};

}  // namespace Rimefold
