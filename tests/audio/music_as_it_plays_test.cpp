/*
 * Drives a sound bank in slices and checks that a loop handed out while still being made ends up
 * equal, sample for sample, to the same loop synthesised in one go. Both reference loops and their
 * measured levels are made once and shared by the suite, index 0 for the menu and 1 for the game.
 * The first two tests write levels to a temporary folder, build a bank over it and call Collect as
 * frames would. Play positions reach the bank through a map the test edits, and what it keeps
 * lands in memory records. The last test reads the levels file directly, without a bank.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/clip_store.h"
#include "audio/loop_levels.h"
#include "audio/sound_bank.h"
#include "engine/audio_clip.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

// Lives in the fixture, so what was kept can still be examined apart from the store, which the
// bank owns.
struct Records {
    std::map<std::string, KeptClip, std::less<>> clips;
};

// Take finds nothing, so the bank has to make its clips; Keep copies the samples out of the span,
// and a second clip of the same name replaces the first.
class MemoryClipStore final : public ClipStore {
public:
    explicit MemoryClipStore(Records& records) : records_(records) {}
    bool Ready() const override { return true; }
    std::optional<KeptClip> Take(std::string_view) override { return std::nullopt; }
    void Keep(std::string_view name, const KeptClipHeader& header, std::span<const int16_t> samples) override {
        records_.clips[std::string(name)] = {header, {samples.begin(), samples.end()}};
    }
    void Finished() override {}

private:
    Records& records_;
};

// Where there is no time to make a loop whole before it plays (the browser), the build's
// measure of its level lets it play as it is made: it comes out the very loop made whole.
class MusicAsItPlaysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wholes_ = new std::array<std::vector<int16_t>, 2>;
        levels_ = new std::array<ShippedLoopLevel, 2>;
        for (const MusicTrack track : {MusicTrack::Menu, MusicTrack::Game}) {
            const size_t i = track == MusicTrack::Menu ? 0 : 1;
            (*levels_)[i] = MeasureLoopLevel(track);
            const PcmBuffer whole = SynthesiseMusic(track);
            // Quantised as a clip's 16-bit samples are, so later comparisons can be exact instead
            // of within a tolerance.
            for (float s : whole.samples) (*wholes_)[i].push_back(AudioClip::Quantise(s));
        }
    }
    static void TearDownTestSuite() {
        delete wholes_;
        delete levels_;
    }
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("rimefold_levels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        Log::SetSink({});
        std::filesystem::remove_all(folder_);
    }
    std::unique_ptr<SoundBank> Bank(const ShippedLoopLevel& menu, const ShippedLoopLevel& game) {
        EXPECT_TRUE(WriteLoopLevels(folder_ / "loop_levels", menu, game));
        auto bank = std::make_unique<SoundBank>(SynthesisMode::Slices, std::filesystem::path{}, folder_,
                                                std::make_unique<MemoryClipStore>(records_));
        // The map is looked up at every call, so a test moves the play head just by changing an
        // entry; a clip without one reports -1, not playing.
        bank->FollowPlayHeads([this](const AudioClip& clip) {
            const auto found = heard_.find(&clip);
            return found == heard_.end() ? -1.0 : found->second;
        });
        return bank;
    }
    // Frames (Collect calls) until `done`, at most `most`.
    static int CollectUntil(SoundBank& bank, const std::function<bool()>& done, int most = 100000) {
        int frames = 0;
        // Reaching the limit is not reported as a failure, so callers check the result themselves.
        // A condition that stays false gives exactly `most` calls.
        while (!done() && frames < most) {
            bank.Collect();
            ++frames;
        }
        return frames;
    }
    // Samples [from, to) of the clip are those of the loop made whole.
    static bool AsMadeWhole(const AudioClip* clip, size_t track, size_t from, size_t to) {
        if (clip == nullptr) return false;
        const std::span<const int16_t> samples = clip->Samples();
        const std::vector<int16_t>& whole = (*wholes_)[track];
        // The size checks come first because they keep the iterators below within both buffers.
        return samples.size() == whole.size() && to <= whole.size() &&
               std::equal(samples.begin() + static_cast<std::ptrdiff_t>(from),
                          samples.begin() + static_cast<std::ptrdiff_t>(to),
                          whole.begin() + static_cast<std::ptrdiff_t>(from));
    }
    // Unlike AsMadeWhole, this checks neither null nor bounds: the caller passes a valid clip and
    // a range inside it.
    static bool Silent(const AudioClip* clip, size_t from, size_t to) {
        const std::span<const int16_t> samples = clip->Samples();
        return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(from),
                           samples.begin() + static_cast<std::ptrdiff_t>(to), [](int16_t s) { return s == 0; });
    }

    static inline std::array<std::vector<int16_t>, 2>* wholes_ = nullptr;
    static inline std::array<ShippedLoopLevel, 2>* levels_ = nullptr;
    std::filesystem::path folder_;
    std::vector<std::string> lines_;
    Records records_;
    // Seconds into the clip, by clip.
    std::map<const AudioClip*, double> heard_;
};

// Counts interleaved values, two per frame, so seconds times this gives an index into Samples().
constexpr size_t SamplesPerSecond = 2 * AudioClip::SampleRate;

TEST_F(MusicAsItPlaysTest, ALoopIsMadeAheadOfWhereItIsHeardAndComesOutAsMadeWhole) {
    auto bank = Bank((*levels_)[0], (*levels_)[1]);
    const auto lookahead = static_cast<size_t>(SoundBank::LookaheadSeconds * SamplesPerSecond);
    const auto handOver = static_cast<size_t>(SoundBank::HandOverSeconds * SamplesPerSecond);
    // The menu loop is there to play once its first seconds are made, long before all of it.
    CollectUntil(*bank, [&] { return bank->Music(MusicTrack::Menu) != nullptr; });
    const AudioClip* menu = bank->Music(MusicTrack::Menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(AsMadeWhole(menu, 0, 0, handOver));
    // Then the effects and the game loop's start; while nothing plays, no further.
    CollectUntil(*bank, [&] { return bank->Music(MusicTrack::Game) != nullptr; });
    // Checked as soon as the game loop appears, so an effect made after it would still be null
    // here and fail.
    for (int32_t i = 0; i < SfxCount; ++i)
        EXPECT_NE(bank->Effect(static_cast<Sfx>(i)), nullptr) << SfxName(static_cast<Sfx>(i));
    CollectUntil(
        *bank, [] { return false; }, 200);
    // The extra second allows for work that runs a little past the hand-over point.
    EXPECT_TRUE(Silent(menu, handOver + SamplesPerSecond, menu->Samples().size()));
    const AudioClip* game = bank->Music(MusicTrack::Game);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(AsMadeWhole(game, 1, 0, handOver));
    EXPECT_TRUE(Silent(game, handOver + SamplesPerSecond, game->Samples().size()));

    // The menu plays: what is about to be heard is always made, and not much more.
    for (double at = 0; at < 12; at += 0.5) {
        // The same clip pointer serves throughout: the loop fills in place while it is being
        // heard.
        heard_[menu] = at;
        CollectUntil(
            *bank, [] { return false; }, 20);
        // Truncating to a whole frame before doubling keeps the index on a frame's first channel:
        // 1.5 s gives 3 * SampleRate values.
        const auto head = static_cast<size_t>(at * AudioClip::SampleRate) * 2;
        ASSERT_TRUE(AsMadeWhole(menu, 0, 0, head + lookahead)) << at;
        ASSERT_TRUE(Silent(menu, head + lookahead + 2 * SamplesPerSecond, menu->Samples().size())) << at;
    }
    // The head stopped at 11.5 s, so the rest of the loop is still unmade until CollectAll.
    EXPECT_FALSE(bank->IsComplete());
    bank->CollectAll();
    EXPECT_TRUE(AsMadeWhole(menu, 0, 0, (*wholes_)[0].size()));
    EXPECT_TRUE(AsMadeWhole(game, 1, 0, (*wholes_)[1].size()));
    // Both kept for later runs, whole.
    for (const char* name : {"menu_music", "game_music"}) {
        ASSERT_TRUE(records_.clips.contains(name)) << name;
        const KeptClip& kept = records_.clips.at(name);
        EXPECT_TRUE(Trustworthy(kept, 1, kept.samples.size())) << name;
    }
    EXPECT_EQ(records_.clips.at("menu_music").samples, (*wholes_)[0]);
}

TEST_F(MusicAsItPlaysTest, ALoopThatComesOutUnlikeTheBuildsIsNotKept) {
    ShippedLoopLevel game = (*levels_)[1];
    // Only the gain moves, by one percent; sampleCheck still belongs to the true loop, so the
    // samples made no longer agree with it. The menu's level is left right as the control.
    game.level.gain *= 1.01f;
    auto bank = Bank((*levels_)[0], game);
    bank->CollectAll();
    EXPECT_TRUE(records_.clips.contains("menu_music"));
    EXPECT_FALSE(records_.clips.contains("game_music"));
    EXPECT_NE(std::find(lines_.begin(), lines_.end(), "[Audio] game_music came out unlike the build's; it is not kept"),
              lines_.end());
}

TEST_F(MusicAsItPlaysTest, ALevelsFileThatIsDamagedOrAnotherBuildsIsNotRead) {
    const std::filesystem::path file = folder_ / "loop_levels";
    ASSERT_TRUE(WriteLoopLevels(file, (*levels_)[0], (*levels_)[1]));
    // The intact file must read back first, or the empty results below would prove nothing.
    const ShippedLoopLevels read = ReadLoopLevels(file);
    ASSERT_TRUE(read[0] && read[1]);
    EXPECT_EQ(read[0]->level, (*levels_)[0].level);
    EXPECT_EQ(read[1]->sampleCheck, (*levels_)[1].sampleCheck);
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    // The returned function holds the offset by value, since it runs after this call has ended.
    const auto flip = [&file](std::streamoff at) {
        return [&file, at] {
            std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
            f.seekg(at);
            // XOR with a nonzero value changes the byte whatever it held.
            const char c = static_cast<char>(f.get() ^ 0x21);
            // A file stream needs a seek between reading and writing, and this one also returns to
            // the byte just read.
            f.seekp(at);
            f.put(c);
        };
    };
    const Damage damages[] = {
        {"missing", [&file] { std::filesystem::remove(file); }},
        {"cut short", [&] { std::filesystem::resize_file(file, size - 1); }},
        {"longer", [&] { std::ofstream(file, std::ios::binary | std::ios::app).put('x'); }},
        {"another build's", flip(8)},
        {"another format", flip(4)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Written afresh each round, so damage does not add up and the removed file is back for
        // the next case.
        ASSERT_TRUE(WriteLoopLevels(file, (*levels_)[0], (*levels_)[1]));
        d.apply();
        const ShippedLoopLevels none = ReadLoopLevels(file);
        // One bad byte or a missing tail must cost both levels, not just one track's.
        EXPECT_FALSE(none[0] || none[1]);
    }
}

}  // namespace
}  // namespace Rimefold
