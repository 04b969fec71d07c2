/*
 * Runs the levels map, one chapter to a page. The chapter field is the shared state: OnShow picks
 * it from the player's next level and Go changes it, then both call LayoutNodes for positions and
 * Refresh for contents, which read it. Arrows and swipes end in Go, while a node's click ends in
 * OnNode, which opens the start popup or shakes the padlock. While the screen is enabled, language
 * and progress changes also trigger Refresh.
 */
#include "screens/levels_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/ads_manager.h"
#include "audio/audio_manager.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/progress.h"
#include "data/save_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/screen.h"
#include "loc/loc.h"
#include "screens/home_screen.h"
#include "screens/level_node.h"
#include "screens/level_start_popup.h"
#include "ui/accessibility.h"
#include "ui/button_usable.h"
#include "ui/tween_ext.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr int32_t ChapterNames = 15;
constexpr float SlideDistance = 220.0f;
constexpr float SlideSeconds = 0.3f;

// A paging arrow that leads nowhere stays in place, faded.
void SetPageable(Button* button, bool on) { SetUsable(button, on, 0.4f); }

int32_t NextLevel() {
    const PlayerData* data = SaveManager::Data();
    return data != nullptr ? data->NextLevel() : 1;
}

}  // namespace

int32_t LevelsScreen::Chapters() {
    // Rounds up so a part-filled last chapter gets its page: 41 levels give (41 + 19) / 20 = 3.
    return std::max(1, (GameConfig::I().LevelCount() + PerChapter - 1) / PerChapter);
}

void LevelsScreen::OnCreate() {
    UIScreen::OnCreate();
    if (backButton != nullptr) backClicked_ = backButton->onClick.Subscribe([this] { ShowHome(); });
    if (prevButton != nullptr) prevClicked_ = prevButton->onClick.Subscribe([this] { Go(chapter - 1); });
    if (nextButton != nullptr) nextClicked_ = nextButton->onClick.Subscribe([this] { Go(chapter + 1); });
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] != nullptr) nodeClicked_[i] = nodes[i]->Clicked.Subscribe([this](LevelNode* n) { OnNode(n); });
    }
}

void LevelsScreen::OnEnable() {
    languageChanged_ = Loc::Changed.Subscribe([this] { Refresh(); });
    progressChanged_ = Progress::Changed.Subscribe([this] { Refresh(); });
}

void LevelsScreen::OnDisable() {
    languageChanged_.Reset();
    progressChanged_.Reset();
    swiping = false;
}

void LevelsScreen::OnShow() {
    AudioManager::PlayMenuMusic();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(true);
    // The next level can lie past the last one once all are done, so it is capped first. Level 20
    // then opens chapter 0 and level 21 chapter 1.
    const int32_t last = std::min(NextLevel(), GameConfig::I().LevelCount());
    chapter = std::clamp((last - 1) / PerChapter, 0, Chapters() - 1);
    LayoutNodes();
    Refresh();
}

bool LevelsScreen::OnBack() {
    ShowHome();
    return true;
}

void LevelsScreen::ShowHome() {
    if (UIManager* ui = UIManager::Instance()) ui->Show<HomeScreen>();
}

void LevelsScreen::OnRectSizeChanged() {
    if (GetNode()->ActiveInHierarchy() && map != nullptr) LayoutNodes();
}

Vec2 LevelsScreen::NodePosition(int32_t i, float mapHeight, int32_t chapter) {
    // The second modulo brings a negative chapter into range: -1 gives shape 4.
    const int32_t shape = ((chapter % PathShapes) + PathShapes) % PathShapes;
    // Five rows share the height, within limits: a map 1250 units high spaces them 250 apart, and
    // a very low one still 200.
    const float s = std::clamp(mapHeight / 5.0f, 200.0f, 300.0f);
    const bool mirrored = shape == 1 || shape == 3;
    if (shape == 2 || shape == 3) {
        // Up the first column, down the next: 4 columns of 5.
        const int32_t col = i / 5;
        // Odd columns run downwards, so the path turns at the column's end: node 4 is at the top
        // of column 0 and node 5 at the top of column 1.
        const int32_t r = col % 2 == 0 ? i % 5 : 4 - i % 5;
        const auto fc = static_cast<float>(col);
        const auto fr = static_cast<float>(r);
        const float x = (fc - 1.5f) * 232.0f + 12.0f * std::sin(1.3f * fr + 2.0f * fc);
        return {mirrored ? -x : x, s * (fr - 2.0f)};
    }
    const int32_t row = i / 4;
    // Odd rows run backwards for the same reason: nodes 3 and 4 both sit in column 3, one row
    // apart.
    const int32_t c = row % 2 == 0 ? i % 4 : 3 - i % 4;
    const auto fr = static_cast<float>(row);
    const auto fc = static_cast<float>(c);
    if (shape == 4) {
        // Along the rows in a wave: every other level a little higher.
        const float x = (fc - 1.5f) * 232.0f + 30.0f * std::sin(2.1f * fr + fc);
        return {x, s * (fr - 2.0f) + (c % 2 == 0 ? -0.14f : 0.14f) * s};
    }
    // A gentle sideways wobble per row keeps the path from looking like a grid.
    const float x = (fc - 1.5f) * 232.0f + 18.0f * std::sin(1.7f * fr + fc);
    return {mirrored ? -x : x, s * (fr - 2.0f)};
}

void LevelsScreen::LayoutNodes() {
    const float height = map != nullptr ? map->Size().y : 0.0f;
    for (int32_t i = 0; i < PerChapter; ++i) {
        if (nodes[i] != nullptr) nodes[i]->GetNode()->SetAnchoredPosition(NodePosition(i, height, chapter));
    }
    // The dots between node i and i + 1, evenly spaced over the gap between their faces.
    const float radius = nodes[0] != nullptr ? 0.5f * nodes[0]->GetNode()->Size().x : 0.0f;
    for (size_t d = 0; d < trail.size(); ++d) {
        // With two dots per gap, dots 0 and 1 belong to the gap after node 0, and dots 2 and 3 to
        // the one after node 1.
        const int32_t gap = static_cast<int32_t>(d) / TrailDots;
        if (gap + 1 >= PerChapter) break;
        const Vec2 a = NodePosition(gap, height, chapter);
        const Vec2 b = NodePosition(gap + 1, height, chapter);
        const float length = std::sqrt((b - a).x * (b - a).x + (b - a).y * (b - a).y);
        // Two nodes on the same spot have no direction between them, and the division below would
        // be by zero.
        if (length <= 0.0f) continue;
        const Vec2 along = (b - a) * (1.0f / length);
        // Faces that touch or overlap leave no open stretch, so the dots then gather at the first
        // face's edge.
        const float open = std::max(0.0f, length - 2.0f * radius);
        const float t = static_cast<float>(d % TrailDots + 1) / static_cast<float>(TrailDots + 1);
        // For nodes 232 apart with a radius of 50, the open stretch is 132 and the dots land 94
        // and 138 from the first centre.
        trail[d]->SetAnchoredPosition(a + along * (radius + open * t));
    }
}

void LevelsScreen::Refresh() {
    const GameConfig& config = GameConfig::I();
    const PlayerData* data = SaveManager::Data();
    const int32_t count = config.LevelCount();
    const int32_t next = NextLevel();
    const int32_t first = chapter * PerChapter;
    for (int32_t i = 0; i < PerChapter; ++i) {
        LevelNode* node = nodes[i];
        if (node == nullptr) continue;
        const int32_t number = first + i + 1;
        const bool shown = number <= count;
        node->GetNode()->SetActive(shown);
        if (!shown) continue;
        const int32_t starCount = data != nullptr ? data->StarsOf(number) : 0;
        // The three comparisons exclude one another, which gives Bind the single state it expects.
        // Once every level is done, next exceeds all the numbers and no node is current.
        node->Bind(number, starCount, number < next, number == next, number > next);
    }
    const int32_t shownNodes = std::clamp(count - first, 0, PerChapter);
    for (size_t d = 0; d < trail.size(); ++d) {
        // A dot shows only if the nodes at both ends of its gap do: with three shown nodes, dots 0
        // to 3 stay and the rest go.
        trail[d]->SetActive(static_cast<int32_t>(d) / TrailDots + 1 < shownNodes);
    }
    if (backdrop != nullptr && !chapterBackdrops.empty()) {
        backdrop->sprite = chapterBackdrops[static_cast<size_t>(chapter) % chapterBackdrops.size()];
    }
    // Chapter names repeat after the fifteenth: chapter index 15 uses "chapter_1" again.
    if (chapterLabel != nullptr) chapterLabel->text = Loc::Get("chapter_" + std::to_string(chapter % ChapterNames + 1));
    if (chapterRange != nullptr) {
        chapterRange->text = Loc::Format("levels_range", first + 1, std::min(first + PerChapter, count));
    }
    if (starsLabel != nullptr) starsLabel->text = Loc::Number(data != nullptr ? data->TotalStars() : 0);
    if (pageLabel != nullptr) pageLabel->text = Loc::Number(chapter + 1) + " / " + Loc::Number(Chapters());
    SetPageable(prevButton, chapter > 0);
    SetPageable(nextButton, chapter < Chapters() - 1);
}

void LevelsScreen::Go(int32_t c) {
    c = std::clamp(c, 0, Chapters() - 1);
    if (c == chapter) return;
    const int32_t old = chapter;
    // Must be set before the two calls below, which place and fill the nodes from it.
    chapter = c;
    AudioManager::Play(Sfx::Click);
    LayoutNodes();
    Refresh();
    if (map == nullptr) return;
    // Ends a slide still under way from a quick earlier turn, so that two tweens don't move the
    // map at once.
    Tween::Kill(map);
    if (Accessibility::ReducedMotion()) {
        map->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    // A later chapter enters from the right, an earlier one from the left.
    map->SetAnchoredPosition({c > old ? SlideDistance : -SlideDistance, 0.0f});
    TweenExt::TweenPos(map, {0.0f, 0.0f}, SlideSeconds, Ease::OutCubic);
}

void LevelsScreen::OnNode(LevelNode* n) {
    if (n == nullptr) return;
    UIManager* ui = UIManager::Instance();
    if (n->Locked()) {
        AudioManager::Play(Sfx::Error, 1.0f, 0.6f);
        if (n->lockIcon != nullptr) {
            Tween::Kill(n->lockIcon);
            // A wobble killed half-way would leave the padlock tilted.
            n->lockIcon->SetRotation(0.0f);
            TweenExt::Punch(n->lockIcon, 0.2f, 0.3f);
            // A quick wobble on top of the pop, so the padlock visibly shakes its head.
            Node* lock = n->lockIcon;
            // The swing starts at up to 14 and fades to nothing at k = 1, so the padlock ends
            // upright; k * 18 makes nearly three full swings.
            Tween::To(lock, 0.3f, [lock](float k) { lock->SetRotation(14.0f * (1.0f - k) * std::sin(k * 18.0f)); })
                .SetEase(Ease::Linear);
        }
        if (ui != nullptr) ui->ShowToast(Loc::Get("level_locked"), 2.0f);
        return;
    }
    if (ui == nullptr) return;
    if (auto* popup = ui->Get<LevelStartPopup>()) popup->Show(n->Number());
}

void LevelsScreen::OnUpdate() {
    if (!IsVisible()) {
        swiping = false;
        return;
    }
    Swipe();
}

void LevelsScreen::Swipe() {
    const UIManager* ui = UIManager::Instance();
    if (ui != nullptr && ui->AnyPopupOpen()) {
        // Drops a drag begun before the popup opened, so its release can't turn the page beneath.
        swiping = false;
        return;
    }
    if (Input::PointerWentDown()) {
        swipeStart = Input::PointerPosition();
        swiping = true;
    }
    // A release counts only if its press was seen here, not one made while the screen was hidden
    // or a popup was open.
    if (!Input::PointerWentUp() || !swiping) return;
    swiping = false;
    const Vec2 move = Input::PointerPosition() - swipeStart;
    const float dx = move.x;
    const float dy = move.y;
    // The drag must be long enough and mostly sideways: on a screen 1000 wide it must exceed 180,
    // and a drag of 210 may stray less than 140 vertically.
    if (std::fabs(dx) > SwipeShare * static_cast<float>(Screen::Width()) && std::fabs(dx) > 1.5f * std::fabs(dy)) {
        Go(dx < 0 ? chapter + 1 : chapter - 1);
    }
}

}  // namespace Rimefold
