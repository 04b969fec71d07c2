#include <gtest/gtest.h>

#include "game_fixture.h"
#include "screens/loading_screen.h"
#include "engine/image.h"
#include "engine/label.h"
#include "ui/toast.h"

#include <fstream>

namespace Rimefold {
namespace {

class StartupTest : public GameSceneTest {
protected:
    bool HomeShown() { return scene_.ui->Current() == scene_.ui->Screen<HomeScreen>(); }
    float Progress() { return scene_.ui->Screen<LoadingScreen>()->barFill->fillAmount; }
};

TEST_F(StartupTest, LoadingBarFillsForMinimumTimeThenHomeFollowsAFrameLater) {
    Build();
    int frames = 0;
    while (!HomeShown() && frames < 200) {
        Step();
        ++frames;
        if (!HomeShown()) {
            EXPECT_EQ(scene_.ui->Current(), scene_.ui->Screen<LoadingScreen>());
        }
        if (frames == 36) {
            EXPECT_GT(Progress(), 0.8f);  // out-cubic: most of the bar by half time
            EXPECT_LT(Progress(), 1.0f);
        }
    }
    // 72 frames of 1/60 s reach 1.2 s (one more if rounding leaves t just short), one frame at 1, then home.
    EXPECT_GE(frames, 74);
    EXPECT_LE(frames, 75);
    EXPECT_FLOAT_EQ(Progress(), 1.0f);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(StartupTest, LongFirstFrameStillShowsFullBarBeforeHome) {
    Build();
    app_->Step(2.0f);
    EXPECT_FLOAT_EQ(Progress(), 1.0f);
    EXPECT_FALSE(HomeShown());
    Step();
    EXPECT_FALSE(HomeShown());
    Step();
    EXPECT_TRUE(HomeShown());
}

TEST_F(StartupTest, FirstStartPicksALanguageAndLaterStartsKeepTheStoredOne) {
    Open();
    EXPECT_FALSE(Data().language.empty());
    Data().language = "tr";
    SaveManager::Save();
    Restart();
    EXPECT_EQ(Data().language, "tr");
    EXPECT_EQ(Loc::Language(), "tr");
}

TEST_F(StartupTest, PauseRightAfterAMoveWritesTheRecordAtOnce) {
    Open();
    ResumeClassic(SavedClassic(std::string(64, '.'), {"dot-0", "dot-0", "dot-0"}));
    Run(2.5f);  // the coalesced save of the start has gone through
    DragPiece(0, 4, 4);
    ASSERT_EQ(Session().Moves(), 4);
    ASSERT_TRUE(SaveManager::Dirty());
    const std::string before = PrefsStore(folder_).GetString(SaveManager::Key);
    app_->GetEngine().Pause();
    EXPECT_FALSE(SaveManager::Dirty());
    const std::string after = PrefsStore(folder_).GetString(SaveManager::Key);
    EXPECT_FALSE(after.empty());
    EXPECT_NE(after, before);
}

TEST_F(StartupTest, QuittingWritesWhatWasOnlyMarkedDirty) {
    Open();
    Run(2.5f);  // past the coalescing interval of the start's own save
    Data().bestScore = 4321;
    SaveManager::MarkDirty();
    Step();  // one frame: too soon for the coalesced write
    ASSERT_TRUE(SaveManager::Dirty());
    Restart();  // quitting moments, then a new run over the same folder
    EXPECT_EQ(Data().bestScore, 4321);
}

TEST_F(StartupTest, APlayerWhoseProgressCannotBeSavedIsToldOnceAndSavingGoesOnTrying) {
    Open();
    // A plain file where the data folder should be: nothing can be written.
    std::filesystem::remove_all(folder_);
    { std::ofstream(folder_.string()) << "x"; }
    Data().coins = 4321;
    SaveManager::Save();
    Step();
    ASSERT_TRUE(scene_.ui->toast->IsShowing());
    EXPECT_EQ(scene_.ui->toast->label->text, Loc::Get("save_failing"));
    EXPECT_NE(Loc::Get("save_failing"), "save_failing");

    Run(4.5f);
    EXPECT_FALSE(scene_.ui->toast->IsShowing());
    SaveManager::Save();
    Run(2.5f);
    EXPECT_FALSE(scene_.ui->toast->IsShowing()) << "once a run is enough";
    EXPECT_TRUE(SaveManager::Dirty());

    // Still dirty, so the coalesced save keeps trying; once the folder is back, a save lands.
    std::filesystem::remove(folder_);
    SaveManager::Save();
    EXPECT_FALSE(SaveManager::WriteFailing());
    EXPECT_FALSE(SaveManager::Dirty());
    EXPECT_EQ(PrefsStore(folder_).HasKey(SaveManager::Key), true);
}

}  // namespace
}  // namespace Rimefold
