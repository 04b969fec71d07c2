// Nothing the player can tap sits under the banner, on any phone shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/button.h"
#include "engine/screen.h"
#include "game/game_screen.h"
#include "screens/levels_screen.h"
#include "screens/navigator.h"
#include "views/tray_view.h"

namespace Rimefold {
namespace {

struct Phone {
    const char* name;
    int width, height;
    Rect safe;  // pixels, y up
};

class BannerLayoutTest : public AdsSceneTest, public ::testing::WithParamInterface<Phone> {
protected:
    // The minimum is taken over all the world corners, not one fixed corner, so a node that is
    // rotated or flipped is still judged by its lowest point.
    static float Bottom(const Node* node) {
        float y = node->WorldCorners()[0].y;
        for (const Vec2& c : node->WorldCorners()) y = std::min(y, c.y);
        return y;
    }
    // Every shown button of the current screen, and `extra`, lies wholly above the banner.
    void ExpectClearOfTheBanner(const char* where, std::vector<const Node*> extra = {}) {
        // World y is compared directly with the banner height, so both must count up from the
        // bottom of the screen. A banner no higher than the safe area's lower edge stops the check
        // here, because without a banner the comparisons below would prove nothing.
        const float bannerTop = Ads().BannerHeight();
        ASSERT_GT(bannerTop, Screen::SafeArea().y) << where << ": the banner shows";
        std::vector<const Node*> tappable = std::move(extra);
        Collect(scene_.ui->Current()->GetNode(), tappable);
        ASSERT_FALSE(tappable.empty());
        for (const Node* node : tappable) {
            // Half a unit is left for rounding: with the banner top at 100, a bottom at 99.6
            // passes and one at 99.4 fails.
            EXPECT_GE(Bottom(node), bannerTop - 0.5f) << where << ": " << node->Path();
        }
    }
    static void Collect(const Node* node, std::vector<const Node*>& out) {
        // An inactive node ends the walk for its whole subtree, so hidden buttons are never
        // measured.
        if (!node->ActiveInHierarchy()) return;
        if (node->GetComponent<Button>() != nullptr) out.push_back(node);
        for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->Child(i), out);
    }
};

TEST_P(BannerLayoutTest, HomeMapAndGameKeepEveryTapAboveTheBanner) {
    const Phone& p = GetParam();
    Build();
    app_->Backend().SetScreen(p.width, p.height, p.safe);
    ASSERT_TRUE(harness_.StepUntilStarted(200));
    Run(0.6f);
    ExpectClearOfTheBanner("home");

    scene_.nav->showLevels();
    Run(0.6f);
    // Without this check a failed change of screen would measure the home buttons a second time
    // and pass.
    ASSERT_NE(dynamic_cast<LevelsScreen*>(scene_.ui->Current()), nullptr);
    ExpectClearOfTheBanner("map");

    auto* game = scene_.ui->Screen<GameScreen>();
    game->PlayLevel(1);
    Run(0.8f);
    ASSERT_EQ(scene_.ui->Current(), game);
    // Collect only finds nodes that carry a Button, so the tray and the booster bar are handed
    // over by name.
    ExpectClearOfTheBanner("game", {game->tray->GetNode(), game->boosterBar});
}

INSTANTIATE_TEST_SUITE_P(
    Phones, BannerLayoutTest,
    ::testing::Values(Phone{"Small", 540, 960, {0, 0, 540, 960}},
                      Phone{"Reference", 1080, 1920, {0, 0, 1080, 1920}},
                      Phone{"TallWithInsets", 1080, 2400, {0, 63, 1080, 2400 - 63 - 110}},
                      Phone{"ReferenceWithInsets", 1080, 1920, {0, 48, 1080, 1920 - 48 - 72}}),
    [](const ::testing::TestParamInfo<Phone>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Rimefold
