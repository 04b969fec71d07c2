#include <gtest/gtest.h>

#include "game/autoplay.h"
#include "game_fixture.h"

namespace Rimefold {
namespace {

class AutoplayTest : public GameSceneTest {
protected:
    Autoplay* StartBot() {
        auto* bot = app_->GetScene().CreateRoot("Autoplay")->AddComponent<Autoplay>();
        HeadlessBackend* backend = &app_->Backend();
        bot->send = [backend](const InputEvent& e) { backend->Queue(e); };
        bot->ui = scene_.ui;
        bot->game = game_;
        bot->classicButton = scene_.ui->Screen<HomeScreen>()->classicButton->GetNode();
        return bot;
    }
};

TEST_F(AutoplayTest, BotPlaysClassicGamesThroughTheInterfaceAndStartsAgain) {
    Open();
    Autoplay* bot = StartBot();
    Run(5.0f);
    ASSERT_EQ(scene_.ui->Current(), game_);
    ASSERT_NE(game_->Session(), nullptr);
    EXPECT_GT(Session().Moves(), 3);  // every move came from a drag through the tray
    // A game ends in a few hundred moves; play until the second one has begun.
    for (int i = 0; i < 600 && Data().classicGames < 1; ++i) Run(1.0f);
    ASSERT_GE(Data().classicGames, 1);
    Run(6.0f);
    EXPECT_EQ(scene_.ui->Current(), game_);
    EXPECT_GT(Session().Moves(), 0);
    EXPECT_GT(bot->Gestures(), 20);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
}  // namespace Rimefold
