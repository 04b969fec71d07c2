// The two accessibility switches of the settings: colour-blind marks show on every
// block at once and persist; reduced motion stills shakes, confetti, idle wobbles,
// pop-ins and the map's slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/block_skin.h"
#include "engine/image.h"
#include "game_fixture.h"
#include "screens/levels_screen.h"
#include "screens/settings_popup.h"
#include "ui/accessibility.h"
#include "ui/art_sprite.h"
#include "ui/themes.h"
#include "ui/toggle_switch.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

class AccessibilityTest : public GameSceneTest {
protected:
    SettingsPopup* Settings() { return scene_.ui->Get<SettingsPopup>(); }
    void Flip(ToggleSwitch* toggle) {
        TapAt(HeadlessApp::CenterOf(*toggle->GetNode()));
        Run(0.3f);
    }
    // The plain picture of a tone in the selected skin.
    static const Sprite* Plain(int tone) { return ArtSprite(*Themes::Skin()->Block(tone)); }
};

TEST_F(AccessibilityTest, MarksShowAtOnceOnBoardAndTrayAndSurviveARestart) {
    Open();
    ResumeClassic(SavedClassic("0123456" + std::string(57, '.'), {"dot-0", "L3-0", "bar2-0"}));
    const auto boardTone = [this](int cell) { return game_->board->BlockAt(cell)->sprite; };
    for (int tone = 0; tone < 7; ++tone) ASSERT_EQ(boardTone(tone), Plain(tone)) << tone;

    Settings()->Open();
    Run(0.4f);
    Flip(Settings()->marksToggle);
    EXPECT_TRUE(Data().colorBlindMarks);
    // The game behind the popup redrew: every block a marked picture, one per tone.
    std::vector<const Sprite*> seen;
    for (int tone = 0; tone < 7; ++tone) {
        const Sprite* marked = boardTone(tone);
        ASSERT_NE(marked, nullptr);
        EXPECT_NE(marked, Plain(tone)) << tone;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), marked), 0) << tone;
        seen.push_back(marked);
    }
    const Image* trayBlock = game_->tray->PieceAt(0)->BlockImage(0);
    EXPECT_NE(trayBlock->sprite, Plain(1));

    Restart();
    EXPECT_TRUE(Data().colorBlindMarks);
    ResumeClassic(SavedClassic("0123456" + std::string(57, '.'), {"dot-0", "", ""}));
    EXPECT_EQ(boardTone(3), seen[3]);
    Settings()->Open();
    Run(0.4f);
    EXPECT_TRUE(Settings()->marksToggle->IsOn());
    Flip(Settings()->marksToggle);
    EXPECT_EQ(boardTone(3), Plain(3));
}

TEST_F(AccessibilityTest, ReducedMotionStillsWhatWouldMove) {
    Open();
    Settings()->Open();
    Run(0.4f);
    Flip(Settings()->motionToggle);
    ASSERT_TRUE(Data().reducedMotion);
    EXPECT_TRUE(Accessibility::ReducedMotion());
    Settings()->Close();
    Run(0.4f);

    // Idle wobbles hold still: the Classic button no longer pulses.
    Node* classic = scene_.ui->Screen<HomeScreen>()->classicButton->GetNode();
    for (int i = 0; i < 12; ++i) {
        Run(0.13f);
        EXPECT_FLOAT_EQ(classic->LocalScale().x, 1.0f);
    }
    // A popup fades in at its size instead of growing into it.
    Settings()->Open();
    Step(2);
    EXPECT_FLOAT_EQ(Settings()->panel->LocalScale().x, 1.0f);
    Settings()->Close();
    Run(0.4f);

    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "", ""}));
    const Vec2 home = game_->board->GetNode()->AnchoredPosition();
    game_->board->Shake(30.0f);
    Run(0.1f);
    EXPECT_EQ(game_->board->GetNode()->AnchoredPosition(), home);
    const size_t particles = game_->burst->Live().size();
    game_->burst->Confetti(120);
    EXPECT_EQ(game_->burst->Live().size(), particles);
}

TEST_F(AccessibilityTest, WithoutReducedMotionThingsMoveAsBefore) {
    Open();
    Node* classic = scene_.ui->Screen<HomeScreen>()->classicButton->GetNode();
    bool pulsed = false;
    for (int i = 0; i < 12 && !pulsed; ++i) {
        Run(0.13f);
        pulsed = std::abs(classic->LocalScale().x - 1.0f) > 0.001f;
    }
    EXPECT_TRUE(pulsed);
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "", ""}));
    const size_t particles = game_->burst->Live().size();
    game_->burst->Confetti(20);
    EXPECT_EQ(game_->burst->Live().size(), particles + 20);
}

}  // namespace
}  // namespace Rimefold
