#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/sound_bank.h"
#include "engine/audio_mixer.h"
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

    // What the audio device would receive: the menu loop at full music volume, never clipping.
    std::vector<float> frames(2 * 4800);
    AudioMixer::Main().Mix(frames.data(), 4800);
    double sum = 0;
    float peak = 0;
    for (float s : frames) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(std::sqrt(sum / static_cast<double>(frames.size())), 0.01);
    EXPECT_LT(peak, 0.9f);
}

TEST_F(SoundBankTest, DroppingTheBankWhileItWorksIsSafe) {
    auto bank = std::make_unique<SoundBank>();
    bank->Collect();
    bank.reset();  // joins the workers; the sanitizer build checks for races and leaks
}

}  // namespace
}  // namespace Rimefold
