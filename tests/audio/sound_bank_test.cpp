#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_bank.h"
#include "engine/audio_mixer.h"
#include "platform/log.h"
#include "audio_test_scene.h"
#include "same_samples.h"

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

// Without threads the main thread makes the clips a slice at a time, and they
// come out the same as the worker's.
TEST_F(SoundBankTest, SlicesBetweenFramesMakeTheSameClipsAsTheWorker) {
    SoundBank threaded(SynthesisMode::Thread);
    SoundBank sliced(SynthesisMode::Slices);
    EXPECT_EQ(sliced.Mode(), SynthesisMode::Slices);
    int32_t frames = 0;
    while (!sliced.IsComplete()) {
        sliced.Collect();
        ++frames;
        ASSERT_LT(frames, 100000);
    }
    EXPECT_GT(frames, 20);  // spread over many frames, not made in one
    threaded.CollectAll();
    const auto same = [](const AudioClip* a, const AudioClip* b) {
        if (a == nullptr || b == nullptr || a->Frames() != b->Frames() || a->Channels() != b->Channels()) return false;
        for (size_t f = 0; f < a->Frames(); f += 97) {
            for (int c = 0; c < a->Channels(); ++c) {
                if (a->At(f, c) != b->At(f, c)) return false;
            }
        }
        return true;
    };
    for (int32_t i = 0; i < SfxCount; ++i) {
        EXPECT_TRUE(same(sliced.Effect(static_cast<Sfx>(i)), threaded.Effect(static_cast<Sfx>(i))))
            << SfxName(static_cast<Sfx>(i));
    }
    EXPECT_TRUE(same(sliced.Music(MusicTrack::Menu), threaded.Music(MusicTrack::Menu)));
    EXPECT_TRUE(same(sliced.Music(MusicTrack::Game), threaded.Music(MusicTrack::Game)));
    // A loop made in memory turns 16-bit over several steps: every sample as the whole loop made at once.
    const PcmBuffer whole = SynthesiseMusic(MusicTrack::Menu);
    const AudioClip wholeClip("menu", 2, whole.samples);
    EXPECT_TRUE(SameSamples(sliced.Music(MusicTrack::Menu), &wholeClip));
}

// The loops made on the first start are kept in the data folder; the next
// start maps them instead of making them again, unless a file is damaged or
// stale, which is made again and stored whole.
class StoredMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("rimefold_music_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink({});
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path Stored() const { return folder_ / "music" / "menu_music.loop"; }

    std::filesystem::path folder_;
    std::vector<std::string> lines_;
};

TEST_F(StoredMusicTest, TheNextStartMapsTheStoredLoopsAndMakesADamagedOneAgain) {
    SoundBank unstored;  // the loops as made in memory
    unstored.CollectAll();
    {
        SoundBank first(SynthesisMode::Thread, folder_);
        first.CollectAll();
        EXPECT_TRUE(SameSamples(first.Music(MusicTrack::Menu), unstored.Music(MusicTrack::Menu)));
    }
    ASSERT_TRUE(std::filesystem::exists(Stored()));
    ASSERT_TRUE(std::filesystem::exists(folder_ / "music" / "game_music.loop"));
    const auto written = std::filesystem::last_write_time(Stored());
    const std::filesystem::path effect = folder_ / "music" / "effect_clear.loop";
    ASSERT_TRUE(std::filesystem::exists(effect)) << "the effects are kept like the loops";
    const auto effectWritten = std::filesystem::last_write_time(effect);
    {
        SoundBank second(SynthesisMode::Thread, folder_);
        second.CollectAll();
        EXPECT_TRUE(SameSamples(second.Music(MusicTrack::Menu), unstored.Music(MusicTrack::Menu)));
        EXPECT_TRUE(SameSamples(second.Music(MusicTrack::Game), unstored.Music(MusicTrack::Game)));
        EXPECT_EQ(std::filesystem::last_write_time(Stored()), written);  // read back, not made again
        for (int32_t i = 0; i < SfxCount; ++i) {
            const auto s = static_cast<Sfx>(i);
            EXPECT_TRUE(SameSamples(second.Effect(s), unstored.Effect(s))) << SfxName(s);
        }
        EXPECT_EQ(std::filesystem::last_write_time(effect), effectWritten);
    }
    {
        // The same files shipped beside the game: a first start over an empty data folder
        // maps them and makes and writes nothing.
        const std::filesystem::path player = folder_ / "player";
        SoundBank shipped(SynthesisMode::Thread, player, folder_);
        shipped.CollectAll();
        EXPECT_TRUE(SameSamples(shipped.Music(MusicTrack::Game), unstored.Music(MusicTrack::Game)));
        EXPECT_TRUE(SameSamples(shipped.Effect(Sfx::Clear), unstored.Effect(Sfx::Clear)));
        EXPECT_TRUE(std::filesystem::is_empty(player / "music"));
    }
    {
        // A damaged effect is made again like a loop; the others are still read back.
        std::fstream f(effect, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(effect) - 2));
        f.put('\x7f');
    }
    lines_.clear();
    {
        // Shipped, it is never changed: made, and kept in the player's own folder instead.
        const std::filesystem::path player = folder_ / "player";
        const auto damagedSize = std::filesystem::file_size(effect);
        SoundBank shipped(SynthesisMode::Thread, player, folder_);
        shipped.CollectAll();
        EXPECT_TRUE(SameSamples(shipped.Effect(Sfx::Clear), unstored.Effect(Sfx::Clear)));
        EXPECT_EQ(std::filesystem::file_size(effect), damagedSize);
        EXPECT_TRUE(std::filesystem::exists(player / "music" / "effect_clear.loop"));
        EXPECT_NE(
            std::find(lines_.begin(), lines_.end(), "[Audio] shipped effect_clear.loop is damaged or stale; making it"),
            lines_.end());
    }
    lines_.clear();
    {
        SoundBank third(SynthesisMode::Thread, folder_);
        third.CollectAll();
        EXPECT_TRUE(SameSamples(third.Effect(Sfx::Clear), unstored.Effect(Sfx::Clear)));
        EXPECT_NE(std::find(lines_.begin(), lines_.end(),
                            "[Audio] stored effect_clear.loop is damaged or stale; making it again"),
                  lines_.end());
    }
    const auto size = std::filesystem::file_size(Stored());
    struct Damage {
        const char* what;
        std::function<void(const std::filesystem::path&)> apply;
    };
    const auto flipByte = [](uintmax_t at) {
        return [at](const std::filesystem::path& file) {
            std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
            f.seekg(static_cast<std::streamoff>(at));
            const char c = static_cast<char>(f.get() ^ 0x5A);
            f.seekp(static_cast<std::streamoff>(at));
            f.put(c);
        };
    };
    for (const Damage& d :
         {Damage{"a sample changed", flipByte(size / 2)}, Damage{"made by another synthesiser", flipByte(8)},
          Damage{"cut short",
                 [size](const std::filesystem::path& file) { std::filesystem::resize_file(file, size - 1000); }},
          Damage{"empty", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 0); }}}) {
        SCOPED_TRACE(d.what);
        d.apply(Stored());
        lines_.clear();
        SoundBank again(SynthesisMode::Thread, folder_);
        again.CollectAll();
        EXPECT_TRUE(SameSamples(again.Music(MusicTrack::Menu), unstored.Music(MusicTrack::Menu)));
        EXPECT_NE(std::find(lines_.begin(), lines_.end(),
                            "[Audio] stored menu_music.loop is damaged or stale; making it again"),
                  lines_.end());
        EXPECT_EQ(std::filesystem::file_size(Stored()), size);
    }
}

TEST_F(StoredMusicTest, WhatAKilledRunLeftIsClearedAndAFolderAtALoopsPathIsRemoved) {
    std::filesystem::create_directories(Stored() / "inside");
    std::ofstream(folder_ / "scratch-a1B2c3") << "samples of a run that was killed";
    std::ofstream(folder_ / "music" / "menu_music.loop.tmp") << "half a loop";
    std::ofstream(folder_ / "scratch-notes.txt") << "not ours";
    {
        SoundBank bank(SynthesisMode::Thread, folder_);
        bank.CollectAll();
        ASSERT_NE(bank.Music(MusicTrack::Menu), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "scratch-a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "music" / "menu_music.loop.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "scratch-notes.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(Stored())) << "stored in the folder's place";
}

TEST_F(StoredMusicTest, OnAFullDiskTheLoopsAreMadeAndKeptInMemory) {
    // Every write past 64 KB fails, as on a full disk.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    {
        SoundBank bank(SynthesisMode::Thread, folder_);
        bank.CollectAll();
        for (const MusicTrack track : {MusicTrack::Menu, MusicTrack::Game}) {
            ASSERT_NE(bank.Music(track), nullptr);
            EXPECT_GT(bank.Music(track)->Frames(), 0u);
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "[Audio] menu_music is kept in memory: the scratch file is full"),
              lines_.end());
}

// A player who quits during the first start: the bank stops midway (the sanitizer build
// checks the join for races and leaks) and stores no half-made loop, so the next start
// makes or maps whole ones without finding damage.
TEST_F(StoredMusicTest, DroppingTheBankWhileItWorksStoresNoHalfMadeLoop) {
    for (const SynthesisMode mode : {SynthesisMode::Thread, SynthesisMode::Slices}) {
        auto bank = std::make_unique<SoundBank>(mode, folder_);
        bank->Collect();
        EXPECT_FALSE(bank->IsComplete()) << "dropped before the work was done";
        bank.reset();
    }
    lines_.clear();
    SoundBank next(SynthesisMode::Thread, folder_);
    next.CollectAll();
    ASSERT_TRUE(next.IsComplete());
    ASSERT_NE(next.Music(MusicTrack::Menu), nullptr);
    EXPECT_GT(next.Music(MusicTrack::Menu)->Frames(), 0u);
    for (const std::string& line : lines_) EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
}

}  // namespace
}  // namespace Rimefold
