/*
 * Plays effects through the static AudioManager calls and then reads the manager's voices
 * directly. Each accepted call takes the voice at nextVoice and moves that index on, wrapping to 0
 * after the last voice, while a refused call leaves it where it was. That makes nextVoice the
 * evidence for whether a call used up a voice. The tests also cover the manager's own life: the
 * sources it makes, a second manager, and calls after it is gone.
 */
#include <gtest/gtest.h>

#include <array>

#include "allocation_counter.h"
#include "audio_test_scene.h"

namespace Rimefold {
namespace {

// The manager holds raw pointers into clips_. The base TearDown destroys the engine while the
// fixture's members still exist, so the clips outlive their users.
class EffectsTest : public AudioSceneTest {
protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        for (size_t i = 0; i < clips_.size(); ++i) manager_->effects[i] = &clips_[i];
    }

    int PlayingVoices() const {
        int playing = 0;
        for (const AudioSource* v : manager_->voices) playing += v->IsPlaying() ? 1 : 0;
        return playing;
    }

    std::array<AudioClip, SfxCount> clips_ = MakeClips();

    static std::array<AudioClip, SfxCount> MakeClips() {
        // Expanding the index pack builds every clip in place as effect0, effect1 and so on, so
        // the array follows SfxCount without AudioClip needing a default constructor.
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return std::array<AudioClip, SfxCount>{MakeClip("effect" + std::to_string(I), 48000)...};
        }(std::make_index_sequence<SfxCount>{});
    }
};

TEST_F(EffectsTest, ManagerMakesItsNamedSourcesOnce) {
    ASSERT_EQ(AudioManager::Instance(), manager_);
    EXPECT_EQ(manager_->musicA->GetNode()->Name(), "MusicA");
    EXPECT_EQ(manager_->musicB->GetNode()->Name(), "MusicB");
    EXPECT_TRUE(manager_->musicA->Loop());
    EXPECT_TRUE(manager_->musicB->Loop());
    for (int i = 0; i < AudioManager::VoiceCount; ++i) {
        const AudioSource* voice = manager_->voices[static_cast<size_t>(i)];
        EXPECT_EQ(voice->GetNode()->Name(), "Sfx" + std::to_string(i));
        EXPECT_EQ(voice->GetNode()->Parent(), managerNode_);
        EXPECT_FALSE(voice->Loop());
        EXPECT_FALSE(voice->IsPlaying());
    }
}

TEST_F(EffectsTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    Node* second = engine_->GetScene().CreateRoot("Audio2");
    second->AddComponent<AudioManager>();
    // The duplicate is looked for after two frames, which give its node time to leave the scene.
    Run(FrameSeconds * 2);
    EXPECT_EQ(AudioManager::Instance(), manager_);
    EXPECT_EQ(engine_->GetScene().Find("Audio2"), nullptr);

    managerNode_->Destroy();
    Run(FrameSeconds);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    // From here on only the static calls are used, since manager_ still holds the address of the
    // destroyed manager.
    AudioManager::Play(Sfx::Click);  // without a manager every call is a no-op
    AudioManager::PlayMenuMusic();
    AudioManager::Duck(1.0f);
}

TEST_F(EffectsTest, EachCallSetsPitchVolumeAndClipOfTheNextVoice) {
    manager_->sfxVolume = 0.5f;
    AudioManager::Play(Sfx::Chain, 1.06f, 0.8f);
    const AudioSource* voice = manager_->voices[0];
    EXPECT_EQ(voice->Clip(), &clips_[static_cast<size_t>(Sfx::Chain)]);
    EXPECT_FLOAT_EQ(voice->Pitch(), 1.06f);
    // The call's volume is multiplied by the manager's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(voice->Volume(), 0.4f);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(manager_->nextVoice, 1);
}

TEST_F(EffectsTest, TheThirteenthEffectCutsOffTheOldest) {
    for (int i = 0; i < AudioManager::VoiceCount; ++i) AudioManager::Play(static_cast<Sfx>(i));
    EXPECT_EQ(PlayingVoices(), AudioManager::VoiceCount);
    // Moving the time off 0 makes the restart visible, as otherwise the check for time 0 below
    // would pass even if the voice were not rewound.
    manager_->voices[0]->SetTime(0.5f);  // the oldest is half-way through

    AudioManager::Play(Sfx::Win);
    const AudioSource* oldest = manager_->voices[0];
    EXPECT_EQ(oldest->Clip(), &clips_[static_cast<size_t>(Sfx::Win)]);
    EXPECT_FLOAT_EQ(oldest->Time(), 0.0f);
    for (int i = 1; i < AudioManager::VoiceCount; ++i) {
        EXPECT_EQ(manager_->voices[static_cast<size_t>(i)]->Clip(), &clips_[static_cast<size_t>(i)]) << "voice " << i;
    }
    // The index wrapped to 0 after the last voice, and the extra effect moved it on to 1.
    EXPECT_EQ(manager_->nextVoice, 1);
}

TEST_F(EffectsTest, PlayingAnEffectAllocatesNothing) {
    AudioManager::Play(Sfx::Drop);  // first use of every path
    AllocationCounter::Start();
    // Forty calls with changing effects go through voice reuse and clip changes, not just the
    // first free voice.
    for (int i = 0; i < 40; ++i) AudioManager::Play(static_cast<Sfx>(i % SfxCount), 0.96f, 0.7f);
    EXPECT_EQ(AllocationCounter::Stop(), 0);
}

TEST_F(EffectsTest, AMissingClipPlaysNothingAndKeepsItsVoice) {
    manager_->effects[static_cast<size_t>(Sfx::Gem)] = nullptr;
    AudioManager::Play(Sfx::Gem);
    // SfxCount is one past the last effect and -1 lies before the first, so both must be turned
    // away before they index the clip array.
    AudioManager::Play(static_cast<Sfx>(SfxCount));
    AudioManager::Play(static_cast<Sfx>(-1));
    EXPECT_EQ(PlayingVoices(), 0);
    EXPECT_EQ(manager_->nextVoice, 0);
}

TEST_F(EffectsTest, SoundOffSilencesNewEffectsButLetsPlayingOnesFinish) {
    AudioManager::Play(Sfx::Cheer);
    Settings().sound = false;
    AudioManager::Play(Sfx::Drop);
    EXPECT_EQ(PlayingVoices(), 1);
    EXPECT_EQ(manager_->voices[0]->Clip(), &clips_[static_cast<size_t>(Sfx::Cheer)]);
    // Cheer took voice 0 and moved the index to 1; the muted Drop must not move it again.
    EXPECT_EQ(manager_->nextVoice, 1);
}

TEST_F(EffectsTest, MusicOffDoesNotSilenceEffects) {
    Settings().music = false;
    AudioManager::Play(Sfx::Click);
    EXPECT_EQ(PlayingVoices(), 1);
}

}  // namespace
}  // namespace Rimefold
