/*
 * Runs the real interface scene with the placeholder ad view and checks its countdown, its close
 * button, its hold on input and its banner height. Each test calls Start() first to reach the home
 * screen, then shows an ad or banner through View() and steps frames by hand. The callback passed
 * to ShowFullscreen collects answers, so a test can tell both what was answered and how many
 * times.
 */
#include "views/ad_placeholder_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ads_fixture.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/screen.h"
#include "loc/loc.h"
#include "ui/confirm_popup.h"

namespace Rimefold {
namespace {

class AdPlaceholderViewTest : public AdsSceneTest {
protected:
    // The node's rectangle on the screen, in pixels (y up).
    static Rect ScreenRectOf(const Node* node) {
        // Takes the smallest and largest corner coordinates, so the result does not depend on the
        // order of the corners.
        const auto corners = node->WorldCorners();
        Vec2 lo = corners[0], hi = corners[0];
        for (const Vec2& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    bool CloseShown() const { return scene_.adPlaceholder->closeButton->GetNode()->ActiveInHierarchy(); }
    // Refers to the label's live text, which changes as frames run; the countdown test stores
    // copies of it.
    const std::string& Countdown() const { return scene_.adPlaceholder->countdown->text; }
};

struct CountdownCase {
    const char* name;
    bool rewarded;
    std::vector<std::string> numbers;  // shown one after another, a second apart (the last may be shorter)
    float seconds;
    const char* title;
    const char* doneText;
};

class PlaceholderCountdownTest : public AdPlaceholderViewTest, public ::testing::WithParamInterface<CountdownCase> {};

// Steps to just before the end of the countdown, noting each new number, then checks that the
// button appears, and that the answer comes from the tap and not from the time running out.
TEST_P(PlaceholderCountdownTest, CountsWholeSecondsThenOffersTheCloseButtonAndAnswersOnce) {
    const CountdownCase& c = GetParam();
    Start();
    std::vector<bool> answers;
    View().ShowFullscreen(c.rewarded, [&answers](bool earned) { answers.push_back(earned); });
    EXPECT_EQ(View().title->text, Loc::Get(c.title));
    std::vector<std::string> seen{Countdown()};
    const int frames = static_cast<int>(std::lround(c.seconds / Frame));
    // Stops one frame short of the end: 1.5 s is 90 frames, so 89 are stepped here with the button
    // still hidden. The two frames after the loop cross the end with one to spare for rounding.
    for (int i = 0; i < frames - 1; ++i) {
        Step();
        if (Countdown() != seen.back()) seen.push_back(Countdown());
        ASSERT_FALSE(CloseShown()) << "after frame " << i + 1;
    }
    EXPECT_EQ(seen, c.numbers);
    Step(2);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(Countdown(), Loc::Get(c.doneText));
    EXPECT_TRUE(answers.empty());

    Run(0.3f);
    Tap(View().closeButton->GetNode());
    // The second tap must not add another answer. Tap also asserts that its node is active, so the
    // button has to be still there right after the first tap; the card need only be gone 0.3 s
    // later.
    Tap(View().closeButton->GetNode());
    EXPECT_EQ(answers, std::vector<bool>{c.rewarded});
    Run(0.3f);
    EXPECT_FALSE(View().fullscreen->GetNode()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlaceholderCountdownTest,
    ::testing::Values(CountdownCase{"Interstitial", false, {"2", "1"}, 1.5f, "ad_placeholder_interstitial",
                                    "ad_placeholder_done"},
                      CountdownCase{"Rewarded", true, {"3", "2", "1"}, 3.0f, "ad_placeholder_rewarded",
                                    "ad_placeholder_reward_ready"}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

// With the time scale at zero, a countdown on scaled time would never move. The 3.1 s run just
// outlasts the rewarded ad's 3 s, and the scale is put back before the check.
TEST_F(AdPlaceholderViewTest, TheCountdownFollowsRealTimeEvenWhenTheGameClockIsPaused) {
    Start();
    View().ShowFullscreen(true, [](bool) {});
    Time::SetTimeScale(0.0f);
    Run(3.1f);
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(CloseShown());
}

// The first back comes after 1 s of the 3 s countdown, the second after 3.5 s. The last one must
// open the confirm popup, which shows that the home screen does respond to back and that the
// earlier presses were really held off.
TEST_F(AdPlaceholderViewTest, BackIsSwallowedWhileCountingAndClosesTheCardAfterwards) {
    Start();
    std::vector<bool> answers;
    View().ShowFullscreen(true, [&answers](bool earned) { answers.push_back(earned); });
    Run(1.0f);
    Back();
    Step();
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(scene_.ui->AnyPopupOpen()) << "the back key must not reach the screen under the ad";
    Run(2.5f);
    Back();
    EXPECT_EQ(answers, std::vector<bool>{true});
    Run(0.5f);
    EXPECT_FALSE(scene_.ui->AnyPopupOpen()) << "the back that closed the ad must not also reach the screen";
    // A block left behind by the card would keep the interface from taking input after the ad.
    EXPECT_EQ(scene_.ui->BlockCount(), 0);
    Back();
    Step();
    EXPECT_TRUE(scene_.ui->IsOpen<ConfirmPopup>()) << "afterwards back reaches the home screen again";
}

TEST_F(AdPlaceholderViewTest, TapsUnderTheCardReachNothing) {
    Start();
    View().ShowFullscreen(false, [](bool) {});
    Run(0.5f);
    // Tap presses the screen point at the button's centre, so the card on top receives it. The
    // button itself must still be active, or Tap fails.
    Tap(scene_.ui->Screen<HomeScreen>()->classicButton->GetNode());
    Run(0.5f);
    EXPECT_EQ(scene_.ui->Current(), scene_.ui->Screen<HomeScreen>());
}

struct BannerCase {
    const char* name;
    int width, height;
    Rect safe;  // pixels, y up
};

class PlaceholderBannerTest : public AdPlaceholderViewTest, public ::testing::WithParamInterface<BannerCase> {};

// The screen changes after Start(), so the view has to follow a new size and safe area. At width
// 540 the scale is 0.5 and the banner 75 pixels high; the tall phone gives 150 + 63 = 213 pixels
// with its inset.
TEST_P(PlaceholderBannerTest, CoversItsHeightAtTheCanvasScaleStandingOnTheBottomInset) {
    const BannerCase& c = GetParam();
    Start();
    app_->Backend().SetScreen(c.width, c.height, c.safe);
    View().SetBanner(true);
    Step(2);
    const float scale = static_cast<float>(c.width) / 1080.0f;  // portrait phones fit the reference width
    EXPECT_NEAR(View().BannerPixels(), 150.0f * scale + c.safe.y, 0.01f);
    // Its bottom edge is the top of the inset.
    const Rect banner = ScreenRectOf(View().banner);
    EXPECT_NEAR(banner.y, c.safe.y, 0.5f);
    EXPECT_NEAR(banner.height, 150.0f * scale, 0.5f);
    View().SetBanner(false);
    // A hidden banner reports zero, without even the bottom inset.
    EXPECT_EQ(View().BannerPixels(), 0.0f);
}

// The name function supplies the suffix of each test's name, which GoogleTest requires to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Phones, PlaceholderBannerTest,
    ::testing::Values(BannerCase{"Small", 540, 960, {0, 0, 540, 960}},
                      BannerCase{"Reference", 1080, 1920, {0, 0, 1080, 1920}},
                      BannerCase{"TallWithInsets", 1080, 2400, {0, 63, 1080, 2400 - 63 - 110}}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Rimefold
