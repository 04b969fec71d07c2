#include "ui/themes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "config/game_config.h"
#include "data/save_manager.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "platform/prefs_store.h"
#include "ui/theme_background.h"
#include "ui_test_scene.h"

namespace Rimefold {
namespace {

const char* const Picture = "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='16'/>";

// The player record, once loaded, stays loaded for the rest of the process,
// so the states before and after loading are one story.
class ThemesTest : public UISceneTest {
protected:
    void SetUp() override {
        GameConfig config;
        // Keeps its default id, as glacier does below. Both stand first in their lists, the place
        // an empty or unknown id falls back to.
        BlockSkin frost;
        BlockSkin ember;
        ember.id = "ember";
        config.skins = {frost, ember};
        Backdrop glacier;
        glacier.background = "backdrops/test_glacier.svg";
        Backdrop aurora;
        aurora.id = "aurora";
        aurora.background = "backdrops/test_aurora.svg";
        Backdrop bare;
        bare.id = "bare";
        bare.background.clear();
        config.backdrops = {glacier, aurora, bare};
        GameConfig::Use(config);
        // The config says backdrops/test_glacier.svg, the sprite is registered as
        // art/backdrops/test_glacier: prefix added, extension dropped. If the two forms stop
        // matching, the pointer comparisons in the test fail.
        glacierSprite = Resources::SpriteFromSvg("art/backdrops/test_glacier", Picture);
        auroraSprite = Resources::SpriteFromSvg("art/backdrops/test_aurora", Picture);
    }
    void TearDown() override {
        // Later tests in the process would otherwise still see these skins and backdrops.
        GameConfig::Use(GameConfig{});
        std::filesystem::remove_all(folder);
    }
    ThemeBackground* MakeBackground(const Sprite* scenePicture) {
        Node* node = FullScreenChild(canvas_, "Background");
        node->AddComponent<Image>()->sprite = scenePicture;
        return node->AddComponent<ThemeBackground>();
    }

    const Sprite* glacierSprite = nullptr;
    const Sprite* auroraSprite = nullptr;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rimefold_ui_themes_test_" + std::to_string(::getpid()));
};

TEST_F(ThemesTest, BackgroundsFollowTheSelectedBackdrop) {
    Sprite scenePicture;
    ThemeBackground* shown = MakeBackground(&scenePicture);
    ThemeBackground* hidden = MakeBackground(&scenePicture);
    Frame();
    if (SaveManager::Data() == nullptr) {
        // Before the record loads: the scene's own picture, and the defaults of an empty id.
        EXPECT_EQ(shown->image->sprite, &scenePicture);
        EXPECT_EQ(Themes::Skin()->id, "frost");
        EXPECT_EQ(Themes::Backdrop()->id, "glacier");
    }

    std::filesystem::remove_all(folder);
    PrefsStore store(folder);
    SaveManager::UseStore(&store);
    SaveManager::Load();
    PlayerData* data = SaveManager::Data();
    ASSERT_NE(data, nullptr);
    hidden->GetNode()->SetActive(false);
    const Sprite* hiddenBefore = hidden->image->sprite;  // the scene's own, unless an earlier run loaded the record

    data->ownedBackdrops = {"glacier", "aurora", "bare"};
    data->backdrop = "aurora";
    data->skin = "ember";
    int heard = 0;
    Subscription listener = Themes::Changed.Subscribe([&] { ++heard; });
    Themes::NotifyChanged();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Themes::Skin()->id, "ember");
    EXPECT_EQ(shown->image->sprite, auroraSprite);
    EXPECT_EQ(hidden->image->sprite, hiddenBefore);  // inactive: catches up when shown
    hidden->GetNode()->SetActive(true);
    EXPECT_EQ(hidden->image->sprite, auroraSprite);

    data->backdrop = "bare";  // no picture: keep the last one
    Themes::NotifyChanged();
    EXPECT_EQ(shown->image->sprite, auroraSprite);

    data->backdrop = "gone";  // an unknown id falls back to the first entry
    Themes::NotifyChanged();
    EXPECT_EQ(shown->image->sprite, glacierSprite);
    SaveManager::UseStore(nullptr);
}

}  // namespace
}  // namespace Rimefold
