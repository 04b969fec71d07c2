// The whole coin loop end to end, as one player lives it: the daily coins,
// spent on a block skin and a backdrop, and everything still in place after
// the program is closed and started again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "coin_loop_fixture.h"
#include "config/backdrop.h"
#include "config/session_state_json.h"
#include "core/session_state.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/game_screen.h"
#include "screens/daily_reward_popup.h"
#include "screens/reward_popup.h"
#include "screens/theme_card.h"
#include "screens/themes_popup.h"
#include "ui/art_sprite.h"
#include "ui/segmented_control.h"
#include "ui/theme_background.h"
#include "views/board_view.h"

namespace Rimefold {
namespace {

class CoinLoopEndToEndTest : public CoinLoopTest {
protected:
    // The node is looked up again on each call and no pointer is kept, so the same helper can be
    // asked before and after Restart().
    const Sprite* ShownBackdrop() const {
        return scene_.canvas->Find("Backdrop")->GetComponent<ThemeBackground>()->image->sprite;
    }
};

TEST_F(CoinLoopEndToEndTest, DailyCoinsSpentOnASkinAndABackdropSurviveARestart) {
    // The sums are chosen to end at nothing: 1050 + 50 for day one = 1100, then 600 for ember and
    // 500 for fjord leave 0. One finished classic game makes the ladder open by itself.
    Seed(1050, [](PlayerData& d) { d.classicGames = 1; });
    Open();
    auto* daily = Popup<DailyRewardPopup>();
    ASSERT_TRUE(daily->IsOpen()) << "a player who has played is greeted by the daily reward";
    ASSERT_TRUE(Tap(daily->claimButton));
    Run(0.5f);
    ASSERT_TRUE(Tap(Popup<RewardPopup>()->claimButton));
    Run(0.6f);
    ASSERT_EQ(Wallet::Coins(), 1100);

    auto* themes = Popup<ThemesPopup>();
    ASSERT_TRUE(Tap(Home()->themesButton));
    Run(0.4f);
    ASSERT_TRUE(Tap(themes->cards[1]->actionButton));  // ember, 600
    ASSERT_TRUE(Tap(themes->tabs->options[ThemesPopup::BackdropsTab]));
    Run(0.3f);
    ASSERT_TRUE(Tap(themes->cards[1]->actionButton));  // fjord, 500: exactly what is left
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(ShownBackdrop(), ArtSprite(config_.backdrops[1].background)) << "the backdrop changes at once";

    // Nothing is saved by hand before the restart, so what is read below must have been written by
    // the claim and the purchases themselves.
    Restart();
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(Data().skin, "ember");
    EXPECT_EQ(Data().backdrop, "fjord");
    EXPECT_EQ(Data().dailyRow, 1);
    EXPECT_FALSE(DailyRewardPopup::Available());
    EXPECT_EQ(ShownBackdrop(), ArtSprite(config_.backdrops[1].background));

    // A saved game with one block: 64 cells, the first holding block 0 and 63 empty, so the board
    // has something at cell 0 to draw in the bought skin.
    Core::SessionState saved;
    saved.layout = "0" + std::string(63, '.');
    saved.rng = "12345";
    saved.tray = {Core::PieceState{"duo-0", 0}, std::nullopt, std::nullopt};
    Data().savedClassic = SessionStateToJson(saved);
    ASSERT_TRUE(Tap(Home()->classicButton));
    Run(0.8f);
    auto* game = ui_->Screen<GameScreen>();
    ASSERT_EQ(ui_->Current(), game);
    const Sprite* ember = ArtSprite(*config_.skins[1].Block(0));
    // Guards the next check: if the two skins shared a picture for block 0, the board would pass
    // it in the first skin too.
    EXPECT_NE(ember, ArtSprite(*config_.skins[0].Block(0)));
    EXPECT_EQ(game->board->BlockAt(0)->sprite, ember) << "the board draws the skin bought in the last run";
    const Rgba ink = config_.backdrops[1].ink;
    EXPECT_EQ(game->scoreLabel->color, (Color{ink.r, ink.g, ink.b, ink.a})) << "the score reads on the dark fjord";
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
}  // namespace Rimefold
