/*
 * Exercises the levels map: the chapter it opens on, the look of won, current and locked levels,
 * and paging by buttons, swipes and Go(). A typical test seeds a player record, opens the scene,
 * walks from the home screen to the map and acts on nodes found by the number they show. The seed
 * has to come before Open(), since the scene is built from the saved record. The path test needs
 * no scene, as it works on static node positions, and the last test swaps in level packs of other
 * sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <string>

#include "data/progress.h"
#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "loc/loc.h"
#include "maps_fixture.h"
#include "screens/level_node.h"
#include "screens/level_start_popup.h"
#include "ui/toast.h"

namespace Rimefold {
namespace {

class LevelsMapTest : public MapsTest {
protected:
    // Hidden nodes are skipped, and a number outside the shown chapter gives nullptr.
    LevelNode* NodeOf(int number) const {
        for (LevelNode* n : map_->nodes) {
            if (n->GetNode()->ActiveSelf() && n->Number() == number) return n;
        }
        return nullptr;
    }
    int ShownNodes() const {
        int shown = 0;
        for (const LevelNode* n : map_->nodes) shown += n->GetNode()->ActiveSelf();
        return shown;
    }
};

TEST_F(LevelsMapTest, HomeButtonNamesTheNextLevelAndOpensTheMapOnItsChapter) {
    struct Case {
        int won;
        int chapter;
        const char* range;
    };
    // The shipped pack has 100 levels; a player who won them all sees the last chapter.
    const Case cases[] = {
        {0, 0, "1–20"}, {19, 0, "1–20"}, {20, 1, "21–40"}, {57, 2, "41–60"}, {100, 4, "81–100"},
    };
    // The next level is won + 1, held at 100, and a chapter has 20 levels. After 19 wins level 20
    // is still in chapter 0; after 20 wins level 21 opens chapter 1. After 100 wins the map stays
    // on chapter 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        SeedPlayer(c.won);
        Open();
        auto* home = ui_->Screen<HomeScreen>();
        EXPECT_TRUE(home->levelsButton->interactable);
        EXPECT_EQ(home->levelsLabel->text, Loc::Format("level_n", std::min(c.won + 1, 100)));
        OpenMap();
        EXPECT_EQ(map_->chapter, c.chapter);
        EXPECT_EQ(map_->chapterRange->text, std::string("Levels ") + c.range);
        EXPECT_EQ(map_->chapterLabel->text, Loc::Get("chapter_" + std::to_string(c.chapter + 1)));
        // SeedPlayer() gives three stars per won level, so 57 wins make 171.
        EXPECT_EQ(map_->starsLabel->text, Loc::Number(3 * c.won));
        // The scene is closed so that the next case can write its own record and build a new scene
        // from it.
        Close();
    }
}

TEST_F(LevelsMapTest, NodesShowDoneCurrentAndLockedLevels) {
    SeedPlayer(3, 0, {3, 1, 2});
    Open();
    OpenMap();
    const struct {
        int number;
        int stars;
        bool done, current, locked;
    } expected[] = {{1, 3, true, false, false}, {2, 1, true, false, false}, {3, 2, true, false, false},
                    {4, 0, false, true, false}, {5, 0, false, false, true}, {20, 0, false, false, true}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.number);
        LevelNode* n = NodeOf(e.number);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->Locked(), e.locked);
        EXPECT_EQ(n->Current(), e.current);
        EXPECT_EQ(n->Pulsing(), e.current);
        EXPECT_EQ(n->face->sprite, e.current ? n->currentSprite : e.locked ? n->lockedSprite : n->doneSprite);
        EXPECT_EQ(n->lockIcon->ActiveSelf(), e.locked);
        EXPECT_TRUE(n->numberLabel->GetNode()->ActiveSelf());  // locked ones too: the player sees what lies ahead
        EXPECT_EQ(n->starsRow->ActiveSelf(), e.done);
        EXPECT_EQ(n->numberLabel->text, std::to_string(e.number));
        // With 1 star, level 2 shows full, empty, empty. Levels not yet won are checked too: their
        // hidden rows hold three empty stars.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(n->stars[i]->sprite, i < e.stars ? n->starFull : n->starEmpty);
    }
}

TEST_F(LevelsMapTest, TheCurrentLevelPulsesExceptWhileHeld) {
    SeedPlayer(0);
    Open();
    OpenMap();
    LevelNode* first = NodeOf(1);
    Node* node = first->GetNode();
    float largest = 1.0f;
    // Samples 40 frames, two thirds of a second, and keeps the largest scale, so the test need not
    // know on which frame the pulse peaks.
    for (int i = 0; i < 40; ++i) {
        Step();
        largest = std::max(largest, node->LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.07f, 0.01f);

    app_->Press(HeadlessApp::CenterOf(*node));
    Run(0.5f);
    EXPECT_FALSE(first->Pulsing());
    EXPECT_LT(node->LocalScale().x, 1.0f) << "held down, the node shows the press";
    // Let go off the node, so the level start popup stays closed.
    app_->MoveTo({5, 5});
    app_->Release({5, 5});
    Run(0.1f);
    EXPECT_TRUE(first->Pulsing());
}

TEST_F(LevelsMapTest, PagingStopsAtBothEndsWithoutASound) {
    SeedPlayer(0);
    Open();
    OpenMap();
    EXPECT_FALSE(map_->prevButton->interactable);
    EXPECT_LT(map_->prevButton->GetNode()->GetComponent<Group>()->alpha, 1.0f);
    sounds_.clear();
    // Three ways back from the first chapter: Go() with an index below the range, the disabled
    // button, and a swipe to the right that would be long enough to turn a page elsewhere.
    map_->Go(-1);
    Tap(map_->prevButton->GetNode());
    Swipe({200, 0});
    Run(0.4f);
    EXPECT_EQ(map_->chapter, 0);
    EXPECT_EQ(Count(Sfx::Click), 0);

    for (int c = 1; c <= 4; ++c) {
        sounds_.clear();
        Tap(map_->nextButton->GetNode());
        Run(0.4f);
        EXPECT_EQ(map_->chapter, c);
        EXPECT_EQ(Count(Sfx::Click), 1) << "one click per page";
        EXPECT_EQ(map_->pageLabel->text, std::to_string(c + 1) + " / 5");
    }
    EXPECT_EQ(map_->chapterRange->text, "Levels 81–100");
    EXPECT_FALSE(map_->nextButton->interactable);
    EXPECT_TRUE(map_->prevButton->interactable);
    sounds_.clear();
    // Chapters count from 0, so 4 is the last of five and 5 the first index out of range.
    map_->Go(5);
    Tap(map_->nextButton->GetNode());
    Swipe({-200, 0});
    Run(0.4f);
    EXPECT_EQ(map_->chapter, 4);
    EXPECT_EQ(Count(Sfx::Click), 0);
}

TEST_F(LevelsMapTest, PagingSlidesTheMapInFromTheSideItCameFrom) {
    SeedPlayer(0);
    Open();
    OpenMap();
    const Vec2 rest = map_->map->AnchoredPosition();
    EXPECT_EQ(rest.x, 0.0f);
    EXPECT_EQ(rest.y, 0.0f);
    map_->Go(1);
    Step();
    // One frame into the slide the map is still more than 100 units to the right, and it comes to
    // rest at 0. On the way back to chapter 0 it starts on the left instead.
    EXPECT_GT(map_->map->AnchoredPosition().x, 100.0f);
    Run(0.4f);
    EXPECT_NEAR(map_->map->AnchoredPosition().x, 0.0f, 0.01f);
    map_->Go(0);
    Step();
    EXPECT_LT(map_->map->AnchoredPosition().x, -100.0f);
    Run(0.4f);
    EXPECT_NEAR(map_->map->AnchoredPosition().x, 0.0f, 0.01f);
    EXPECT_EQ(map_->map->AnchoredPosition().y, rest.y);
}

TEST_F(LevelsMapTest, OnlyALongFlatSwipeTurnsThePage) {
    SeedPlayer(0);
    Open();
    OpenMap();
    // The screen is 540 pixels wide: a page needs more than 97.2 of them sideways.
    struct Case {
        Vec2 move;
        int chapter;
    };
    // The cases build on one another, each starting from the chapter the last one left. 95 pixels
    // are too short; 120 across is too steep with 90 of height but flat enough with 70. Then -160
    // goes on to chapter 2 and +120 returns to 1.
    const Case cases[] = {{{-95, 0}, 0}, {{-120, 90}, 0}, {{-120, 70}, 1}, {{-160, 0}, 2}, {{120, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        Swipe(c.move);
        Run(0.4f);
        EXPECT_EQ(map_->chapter, c.chapter);
    }
}

TEST_F(LevelsMapTest, SwipesAreIgnoredWhileAPopupIsOpen) {
    SeedPlayer(0);
    Open();
    OpenMap();
    ui_->Get<LevelStartPopup>()->Show(1);
    Run(0.4f);
    // The swipe is long enough to turn the page if no popup were open.
    Swipe({-250, 0});
    Run(0.4f);
    EXPECT_EQ(map_->chapter, 0);
}

TEST_F(LevelsMapTest, ALockedLevelShakesItsPadlockAndExplainsWhy) {
    SeedPlayer(0);
    Open();
    OpenMap();
    LevelNode* locked = NodeOf(2);
    sounds_.clear();
    ASSERT_TRUE(Tap(locked->GetNode()));
    Run(0.1f);
    // Six frames in, the shake is under way. It has to end at the resting scale and rotation, or
    // the padlock would stay crooked.
    EXPECT_NE(locked->lockIcon->LocalScale().x, 1.0f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(locked->lockIcon->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(locked->lockIcon->Rotation(), 0.0f);
    const PlayedSound* error = Find(Sfx::Error);
    ASSERT_NE(error, nullptr);
    EXPECT_NEAR(error->volume, 0.6f, 0.01f) << "a softer buzz than a refused purchase";
    EXPECT_EQ(Count(Sfx::Click), 0) << "only the buzz answers a locked level";
    EXPECT_TRUE(ui_->toast->IsShowing());
    EXPECT_EQ(ui_->toast->label->text, Loc::Get("level_locked"));
    EXPECT_FALSE(ui_->AnyPopupOpen());
}

TEST_F(LevelsMapTest, AnOpenLevelOpensItsStartPopup) {
    SeedPlayer(5);
    Open();
    OpenMap();
    ASSERT_TRUE(Tap(NodeOf(3)->GetNode()));
    Run(0.4f);
    auto* popup = ui_->Get<LevelStartPopup>();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->level, 3);
    Tap(popup->playButton->GetNode());
    Run(0.6f);
    EXPECT_EQ(ui_->Current(), game_);
    ASSERT_NE(game_->Session(), nullptr);
    EXPECT_TRUE(game_->IsLevel());
}

TEST_F(LevelsMapTest, WinningALevelOrChangingTheLanguageRefreshesTheOpenMap) {
    SeedPlayer(2);
    Open();
    OpenMap();
    ASSERT_TRUE(NodeOf(3)->Current());
    // No frames run after this call, so the map must refresh from the progress change itself. Two
    // seeded wins give 6 stars, and 2 more make 8.
    Progress::RecordWin(3, 2);
    EXPECT_FALSE(NodeOf(3)->Current());
    EXPECT_EQ(NodeOf(3)->stars[1]->sprite, NodeOf(3)->starFull);
    EXPECT_EQ(NodeOf(3)->stars[2]->sprite, NodeOf(3)->starEmpty);
    EXPECT_TRUE(NodeOf(4)->Current());
    EXPECT_FALSE(NodeOf(4)->Locked());
    EXPECT_EQ(map_->starsLabel->text, Loc::Number(8));

    Loc::SetLanguage("de", true);
    EXPECT_EQ(map_->chapterLabel->text, Loc::Get("chapter_1"));
    EXPECT_EQ(map_->chapterRange->text, Loc::Format("levels_range", 1, 20));
    // Guards against the label and Loc::Format() both still giving English, which the line above
    // would let pass.
    EXPECT_NE(map_->chapterRange->text, "Levels 1–20");
}

TEST_F(LevelsMapTest, BackAndTheBackKeyLeadHome) {
    SeedPlayer(0);
    Open();
    OpenMap();
    Tap(map_->backButton->GetNode());
    Run(0.6f);
    EXPECT_EQ(ui_->Current(), ui_->Screen<HomeScreen>());
    OpenMap();
    Back();
    Run(0.6f);
    EXPECT_EQ(ui_->Current(), ui_->Screen<HomeScreen>());
}

TEST_F(LevelsMapTest, LeavingALevelReturnsToTheMap) {
    SeedPlayer(0);
    Open();
    OpenMap();
    Tap(NodeOf(1)->GetNode());
    Run(0.4f);
    Tap(ui_->Get<LevelStartPopup>()->playButton->GetNode());
    Run(0.6f);
    ASSERT_EQ(ui_->Current(), game_);
    game_->Quit();
    Run(0.6f);
    EXPECT_EQ(ui_->Current(), map_);
}

TEST_F(LevelsMapTest, NodesFollowTheScreenWhenItsSizeChanges) {
    SeedPlayer(0);
    Open(540, 960);
    OpenMap();
    Node* top = map_->nodes[19]->GetNode();
    const float before = top->AnchoredPosition().y;
    // A taller phone: the rows spread to their widest spacing, still inside the map.
    app_->Backend().SetScreen(540, 1200);
    Run(0.1f);
    const float after = top->AnchoredPosition().y;
    EXPECT_GT(after, before);
    // The top row lies two row spacings above the map's centre; at the widest spacing of 300 that
    // makes 600.
    EXPECT_FLOAT_EQ(after, 2 * 300.0f);
    // Half the node's height is added so that its upper edge, and not just its centre, has to stay
    // inside the map.
    EXPECT_LT(after + 0.5f * top->Size().y, 0.5f * map_->map->Size().y);
}

// Every chapter winds its own path, and on each the next level is always a
// near neighbour of the last, with room between their faces for the trail.
TEST(LevelsMapPath, EachChapterHasItsOwnPathOfNeighbours) {
    constexpr float Height = 1300.0f;
    constexpr float Face = 158.0f;
    std::vector<std::vector<Vec2>> paths;
    for (int32_t chapter = 0; chapter < LevelsScreen::PathShapes; ++chapter) {
        SCOPED_TRACE(chapter);
        std::vector<Vec2> path;
        path.reserve(LevelsScreen::PerChapter);
        for (int32_t i = 0; i < LevelsScreen::PerChapter; ++i) path.push_back(LevelsScreen::NodePosition(i, Height, chapter));
        for (size_t i = 0; i < path.size(); ++i) {
            // Compares each pair of nodes once. Any two must be more than 198 apart, and two in a
            // row must also be less than 330 apart.
            for (size_t j = i + 1; j < path.size(); ++j) {
                const Vec2 d = path[j] - path[i];
                const float apart = std::sqrt(d.x * d.x + d.y * d.y);
                EXPECT_GT(apart, Face + 40.0f) << i << " and " << j << " crowd each other";
                if (j == i + 1) {
                    EXPECT_LT(apart, 330.0f) << i << " and " << j << " are no neighbours";
                }
            }
        }
        for (const std::vector<Vec2>& other : paths) EXPECT_NE(path, other) << "the same path as an earlier chapter";
        paths.push_back(path);
    }
    // The first chapter keeps the classic snake from the bottom left; the pattern repeats.
    EXPECT_LT(paths[0][0].x, 0.0f);
    EXPECT_LT(paths[0][0].y, paths[0][19].y);
    // The shapes repeat after PathShapes chapters, so this index falls back on shape 2.
    EXPECT_EQ(LevelsScreen::NodePosition(7, Height, LevelsScreen::PathShapes + 2), paths[2][7]);
}

// Level packs of other sizes than the shipped one.
class PackSizeTest : public LevelsMapTest {};

TEST_F(PackSizeTest, ChaptersFollowTheNumberOfLevels) {
    struct Case {
        int levels;
        int won;
        int chapters;
        int openChapter;
        int shownNodes;
        const char* range;
    };
    // 45 levels fill chapters of 20, 20 and 5, so the last one shows five nodes, whether level 45
    // is won or not. An empty pack still has one chapter, without nodes. With 305 of 320 won,
    // level 306 is next, in chapter 15.
    const Case cases[] = {
        {45, 44, 3, 2, 5, "Levels 41–45"},
        {45, 45, 3, 2, 5, "Levels 41–45"},
        {0, 0, 1, 0, 0, "Levels 1–0"},
        {320, 305, 16, 15, 20, "Levels 301–320"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        config_.levels.levels = PlainLevels(c.levels);
        SeedPlayer(c.won);
        Open();
        // The map is shown directly instead of through the home button, so all cases, the empty
        // pack included, reach it in the same way.
        ui_->Show<LevelsScreen>();
        Run(0.6f);
        EXPECT_EQ(LevelsScreen::Chapters(), c.chapters);
        EXPECT_EQ(map_->chapter, c.openChapter);
        EXPECT_EQ(ShownNodes(), c.shownNodes);
        if (c.levels > 0) {
            EXPECT_EQ(map_->chapterRange->text, c.range);
        }
        EXPECT_EQ(map_->prevButton->interactable, c.openChapter > 0);
        // In all four cases the map opens on the last chapter of the pack, so there is no next
        // page.
        EXPECT_FALSE(map_->nextButton->interactable);
        // The sixteenth chapter borrows the first one's name.
        EXPECT_EQ(map_->chapterLabel->text, Loc::Get("chapter_" + std::to_string(c.openChapter % 15 + 1)));
        // With the whole pack won there is no next level, so no shown node may be the current one.
        if (c.won >= c.levels) {
            for (const LevelNode* n : map_->nodes) {
                if (n->GetNode()->ActiveSelf()) {
                    EXPECT_FALSE(n->Current());
                }
            }
        }
        Close();
    }
}

}  // namespace
}  // namespace Rimefold
