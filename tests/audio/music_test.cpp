/*
 * Steps the engine through music fades and reads the two music sources after chosen times. A new
 * track starts on the source not in use and flips usingA, so the first track lands on B and the
 * next on A. The tests follow volume, play state and position through cross-fades, the music
 * setting and Duck, including cases where one fade interrupts another. Frames move the fades, but
 * the clip position has to be set by hand where a test needs it past the start.
 */
#include <gtest/gtest.h>

#include "audio_test_scene.h"

namespace Rimefold {
namespace {

class MusicTest : public AudioSceneTest {
protected:
    AudioSource* A() const { return manager_->musicA; }
    AudioSource* B() const { return manager_->musicB; }
};

constexpr float Full = 0.4f;         // the default music volume
constexpr float Tolerance = 0.012f;  // about one frame of a 1.2-s fade

TEST_F(MusicTest, FirstTrackFadesInOnTheSecondSource) {
    AudioManager::PlayMenuMusic();
    EXPECT_EQ(B()->Clip(), &menu_);
    EXPECT_TRUE(B()->IsPlaying());
    EXPECT_FALSE(A()->IsPlaying());
    EXPECT_FALSE(manager_->usingA);

    // Half of the 1.2 s fade gives half of 0.4, so 0.2; the next 0.7 s goes past its end to the
    // full volume.
    Run(0.6f);
    EXPECT_NEAR(B()->Volume(), Full / 2, Tolerance);
    Run(0.7f);
    EXPECT_FLOAT_EQ(B()->Volume(), Full);
}

TEST_F(MusicTest, GoingToAGameCrossFadesAndTheOldTrackStops) {
    AudioManager::PlayMenuMusic();
    Run(1.5f);
    AudioManager::PlayGameMusic();
    EXPECT_EQ(A()->Clip(), &game_);

    Run(0.6f);
    EXPECT_NEAR(A()->Volume(), Full / 2, Tolerance);
    // Both sources pass through half volume together, since the old track falls over the same 1.2
    // s in which the new one rises.
    EXPECT_NEAR(B()->Volume(), Full / 2, Tolerance);
    EXPECT_TRUE(B()->IsPlaying());

    Run(0.7f);
    EXPECT_FLOAT_EQ(A()->Volume(), Full);
    EXPECT_FLOAT_EQ(B()->Volume(), 0.0f);
    EXPECT_FALSE(B()->IsPlaying());
}

TEST_F(MusicTest, ReturningHomeRestartsTheMenuTrackFromItsBeginning) {
    AudioManager::PlayMenuMusic();
    Run(1.5f);
    AudioManager::PlayGameMusic();
    Run(1.5f);
    AudioManager::PlayMenuMusic();
    // The menu track went to B, the game track to A, so the menu track is back on B. No frame has
    // run since the call, hence volume 0.
    EXPECT_EQ(B()->Clip(), &menu_);
    EXPECT_TRUE(B()->IsPlaying());
    EXPECT_FLOAT_EQ(B()->Time(), 0.0f);
    EXPECT_FLOAT_EQ(B()->Volume(), 0.0f);
}

TEST_F(MusicTest, AskingForThePlayingTrackAgainKeepsItGoing) {
    AudioManager::PlayMenuMusic();
    Run(1.5f);
    B()->SetTime(1.0f);  // as if the mixer had played a second of it

    AudioManager::PlayMenuMusic();  // the levels map after the home screen
    Run(0.5f);
    EXPECT_FALSE(manager_->usingA);
    EXPECT_FALSE(A()->IsPlaying());
    // A restart would have put the position back to 0, so anything near the 1.0 set above proves
    // the track carried on.
    EXPECT_GT(B()->Time(), 0.9f);
    EXPECT_FLOAT_EQ(B()->Volume(), Full);
}

TEST_F(MusicTest, SwitchingMusicOffFadesOutAndStopsThenOnStartsFromTheBeginning) {
    AudioManager::PlayMenuMusic();
    Run(1.5f);
    Settings().music = false;
    AudioManager::RefreshMusic();
    Run(0.2f);
    // Fading out is quicker than fading in: half the volume is gone after 0.2 s. Each frame moves
    // it further, so the tolerance is wider.
    EXPECT_NEAR(B()->Volume(), Full / 2, Tolerance * 3);
    EXPECT_TRUE(B()->IsPlaying());
    Run(0.25f);
    EXPECT_FALSE(B()->IsPlaying());
    EXPECT_FALSE(A()->IsPlaying());

    Settings().music = true;
    AudioManager::RefreshMusic();
    // The fade-out had ended and B had stopped, so this is a fresh start and takes the other
    // source.
    EXPECT_TRUE(manager_->usingA);
    EXPECT_EQ(A()->Clip(), &menu_);
    EXPECT_FLOAT_EQ(A()->Time(), 0.0f);
    Run(1.25f);
    EXPECT_FLOAT_EQ(A()->Volume(), Full);
}

// Unlike the case above, B is still playing when the setting returns, so it is raised again on the
// same source and usingA stays false.
TEST_F(MusicTest, MusicBackOnDuringTheFadeOutReturnsTheSameTrackWithoutRestart) {
    AudioManager::PlayMenuMusic();
    Run(1.5f);
    B()->SetTime(2.0f);
    Settings().music = false;
    AudioManager::RefreshMusic();
    Run(0.2f);
    Settings().music = true;
    AudioManager::RefreshMusic();
    Run(0.45f);
    EXPECT_FALSE(manager_->usingA);
    EXPECT_TRUE(B()->IsPlaying());
    EXPECT_GT(B()->Time(), 1.9f);
    EXPECT_FLOAT_EQ(B()->Volume(), Full);
}

TEST_F(MusicTest, MusicOffAtStartPlaysNothing) {
    Settings().music = false;
    AudioManager::PlayMenuMusic();
    Run(1.5f);
    EXPECT_FALSE(A()->IsPlaying());
    EXPECT_FALSE(B()->IsPlaying());
}

TEST_F(MusicTest, AMissingTrackFadesTheCurrentMusicOut) {
    AudioManager::PlayMenuMusic();
    Run(1.5f);
    // With no clip to start, the request still counts as leaving the menu track, so B fades out
    // and A stays idle.
    manager_->gameMusic = nullptr;
    AudioManager::PlayGameMusic();
    Run(0.45f);
    EXPECT_FALSE(B()->IsPlaying());
    EXPECT_FALSE(A()->IsPlaying());
}

struct DuckCase {
    float at;      // seconds after Duck(2.5)
    float volume;  // music volume then
};

TEST_F(MusicTest, DuckLowersToAQuarterHoldsAndRaisesBack) {
    AudioManager::PlayGameMusic();
    Run(1.5f);
    AudioManager::Duck(2.5f);
    // OutQuad down over 0.2 s, hold until 2.5 s, OutQuad up over 1 s.
    const DuckCase cases[] = {
        {0.1f, 0.4f - 0.3f * 0.75f}, {0.2f, 0.1f},  {1.5f, 0.1f},
        {2.5f, 0.1f},                {3.0f, 0.1f + 0.3f * 0.75f}, {3.5f, 0.4f}, {4.0f, 0.4f},
    };
    float now = 0;
    for (const DuckCase& c : cases) {
        // Case times count from the Duck call, so each step runs only the difference, and the
        // table must stay in ascending order.
        Run(c.at - now);
        now = c.at;
        EXPECT_NEAR(B()->Volume(), c.volume, 0.02f) << "at " << c.at << " s";
    }
    EXPECT_TRUE(B()->IsPlaying());
}

TEST_F(MusicTest, DuckRestoresFullVolumeEvenFromAFadeInProgress) {
    AudioManager::PlayMenuMusic();
    Run(0.3f);  // still fading in, about a quarter up
    AudioManager::Duck(0.5f);
    // Long enough for the 0.5 s duck and its 1 s raise. The raise must aim for the full volume,
    // not the roughly 0.1 at which the duck began.
    Run(2.0f);
    EXPECT_NEAR(B()->Volume(), Full, 0.001f);
}

TEST_F(MusicTest, MusicOffDuringTheDuckCancelsTheRaise) {
    AudioManager::PlayGameMusic();
    Run(1.5f);
    AudioManager::Duck(2.5f);
    Run(1.0f);
    Settings().music = false;
    AudioManager::RefreshMusic();
    // The raise was due 1.5 s from here and would have ended after 2.5 s, so 4 s would reveal one
    // that was not cancelled.
    Run(4.0f);
    EXPECT_FALSE(B()->IsPlaying());
    EXPECT_FLOAT_EQ(B()->Volume(), 0.0f);
}

TEST_F(MusicTest, AWinJustAfterMusicWasSwitchedOffStillStopsTheMusic) {
    AudioManager::PlayGameMusic();
    Run(1.5f);
    Settings().music = false;
    AudioManager::RefreshMusic();
    Run(0.2f);
    // A duck that replaced the running fade-out would also lose the stop at its end, and then
    // raise the music again.
    AudioManager::Duck(2.5f);  // the level is won during the fade-out
    Run(4.0f);
    EXPECT_FALSE(B()->IsPlaying());
}

TEST_F(MusicTest, DuckWithoutMusicDoesNothing) {
    AudioManager::Duck(2.5f);
    Run(0.5f);
    // No live tween means Duck did not even schedule a raise for later.
    EXPECT_EQ(TweenRunner::Get().LiveCount(), 0u);
}

}  // namespace
}  // namespace Rimefold
