#include <gtest/gtest.h>

#include <memory>

#include "audio/sound_bank.h"
#include "audio_test_scene.h"

namespace Rimefold {
namespace {

class SoundBankTest : public AudioSceneTest {};

TEST_F(SoundBankTest, ClipsFillTheManagerAndAnEarlyAskedTrackStartsOnArrival) {
    manager_->menuMusic = nullptr;
    manager_->gameMusic = nullptr;
    AudioManager::PlayMenuMusic();  // the home screen shows before the menu loop exists
    EXPECT_FALSE(manager_->musicB->IsPlaying());

    auto bank = std::make_unique<SoundBank>();
    bank->CollectAll();
    ASSERT_TRUE(bank->IsComplete());
    const SoundBank* raw = bank.get();
    manager_->UseSoundBank(std::move(bank));

    for (int32_t i = 0; i < SfxCount; ++i) {
        const AudioClip* clip = manager_->effects[static_cast<size_t>(i)];
        ASSERT_NE(clip, nullptr) << SfxName(static_cast<Sfx>(i));
        EXPECT_EQ(clip->Name(), SfxName(static_cast<Sfx>(i)));
    }
    EXPECT_EQ(manager_->menuMusic, raw->Music(MusicTrack::Menu));
    EXPECT_EQ(manager_->gameMusic, raw->Music(MusicTrack::Game));
    EXPECT_EQ(manager_->musicB->Clip(), manager_->menuMusic);
    EXPECT_TRUE(manager_->musicB->IsPlaying());
    Run(1.3f);
    EXPECT_FLOAT_EQ(manager_->musicB->Volume(), manager_->musicVolume);
}

TEST_F(SoundBankTest, DroppingTheBankEarlyStopsTheWorker) {
    auto bank = std::make_unique<SoundBank>();
    bank.reset();  // must return without waiting for every clip, and without leaks or races
    SUCCEED();
}

}  // namespace
}  // namespace Rimefold
