/*
 * Checks how SoundBank works with a ClipStore from one run to the next. A first bank, built once
 * for the suite, fills a set of records; each test gets its own copy, may damage it, and builds a
 * later bank over it. The later bank's clips are compared with the first one's, and the count of
 * records written shows how many had to be made again. A shared ready flag lets a test hold the
 * store's answer back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/clip_store.h"
#include "audio/kept_clip.h"
#include "audio/sound_bank.h"
#include "platform/log.h"
#include "same_samples.h"

namespace Rimefold {
namespace {

// The browser's storage as the bank sees it: records by name, handed back as they lie.
struct Records {
    std::map<std::string, KeptClip, std::less<>> clips;
    int kept = 0;  // records written
    int finished = 0;
};

// Holds only references, so the records and the flag have to outlive the bank that owns this
// store. In return a test can read and change both after handing the store over.
class MemoryClipStore final : public ClipStore {
public:
    MemoryClipStore(Records& records, const bool& ready) : records_(records), ready_(ready) {}
    bool Ready() const override { return ready_; }
    // Returns a copy and leaves the record in place. Nothing is checked here, so a damaged record
    // reaches the bank as it lies.
    std::optional<KeptClip> Take(std::string_view name) override {
        const auto found = records_.clips.find(name);
        if (found == records_.clips.end()) return std::nullopt;
        return found->second;
    }
    void Keep(std::string_view name, const KeptClipHeader& header, std::span<const int16_t> samples) override {
        // The span only views the caller's samples, so they are copied. A record already under
        // this name is replaced, and the write is counted all the same.
        records_.clips[std::string(name)] = {header, {samples.begin(), samples.end()}};
        ++records_.kept;
    }
    void Finished() override { ++records_.finished; }

private:
    Records& records_;
    const bool& ready_;
};

// Without a data folder (the browser), what the first run made is kept in the store and a
// later run takes it back instead of making it; a damaged record is made again and kept anew.
class KeptClipsTest : public ::testing::Test {
protected:
    // Making the clips is the slow part, so it is done once for the suite. CollectAll comes before
    // any test copies first_, and made_ stays as the reference for comparing samples.
    static void SetUpTestSuite() {
        first_ = new Records;
        made_ = new SoundBank(SynthesisMode::Slices, {}, {}, std::make_unique<MemoryClipStore>(*first_, ready_));
        made_->CollectAll();
    }
    static void TearDownTestSuite() {
        // The bank goes first because its store still refers to the records.
        delete made_;
        delete first_;
    }
    void SetUp() override {
        Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
        records_ = *first_;
        // The copy brings the first run's counters along; they are cleared so that a test sees
        // only what its own bank writes.
        records_.kept = 0;
        records_.finished = 0;
    }
    void TearDown() override { Log::SetSink({}); }

    // A later run over records_, collected a frame at a time; the frames it took.
    int LaterRun(std::unique_ptr<SoundBank>& bank) {
        bank = std::make_unique<SoundBank>(SynthesisMode::Slices, std::filesystem::path{}, std::filesystem::path{},
                                           std::make_unique<MemoryClipStore>(records_, ready_));
        int frames = 0;
        // The limit keeps a bank that never completes from hanging the test.
        while (!bank->IsComplete() && frames < 100000) {
            bank->Collect();
            ++frames;
        }
        return frames;
    }
    bool Logged(const std::string& line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }

    static inline Records* first_ = nullptr;
    static inline SoundBank* made_ = nullptr;
    static inline bool ready_ = true;
    Records records_;
    std::vector<std::string> lines_;
};

TEST_F(KeptClipsTest, TheFirstRunKeepsEveryClipAndALaterOneTakesThemUnmade) {
    // One record for each effect, plus the two music loops.
    ASSERT_EQ(first_->clips.size(), static_cast<size_t>(SfxCount) + 2);
    EXPECT_EQ(first_->finished, 1);
    for (const auto& [name, clip] : first_->clips) {
        EXPECT_TRUE(Trustworthy(clip, 1, clip.samples.size())) << name;
    }
    std::unique_ptr<SoundBank> later;
    // Making both loops takes hundreds of frames; taking them, a few.
    EXPECT_LT(LaterRun(later), 10);
    EXPECT_EQ(records_.kept, 0) << "nothing made again";
    EXPECT_EQ(records_.finished, 1);
    for (const MusicTrack track : {MusicTrack::Menu, MusicTrack::Game}) {
        EXPECT_TRUE(SameSamples(later->Music(track), made_->Music(track))) << MusicTrackName(track);
    }
    for (int32_t i = 0; i < SfxCount; ++i) {
        const auto s = static_cast<Sfx>(i);
        EXPECT_TRUE(SameSamples(later->Effect(s), made_->Effect(s))) << SfxName(s);
    }
}

TEST_F(KeptClipsTest, ADamagedOrStrangeRecordIsMadeAgainAndKeptAnew) {
    struct Damage {
        const char* what;
        const char* name;
        std::function<void(KeptClip&)> apply;
    };
    const Damage damages[] = {
        {"a sample changed", "effect_clear", [](KeptClip& c) { c.samples[c.samples.size() / 2] ^= 0x40; }},
        {"cut short", "effect_clear", [](KeptClip& c) { c.samples.resize(c.samples.size() - 100); }},
        {"cut short, its count to match", "effect_clear",
         [](KeptClip& c) {
             // Count and length agree again after this, but the header's sampleCheck still belongs
             // to the longer clip.
             c.samples.pop_back();
             --c.header.sampleCount;
         }},
        {"made by another synthesiser", "effect_clear", [](KeptClip& c) { c.header.synthKey ^= 1; }},
        {"another format", "effect_clear", [](KeptClip& c) { c.header.version = 2; }},
        {"longer than any effect", "effect_clear",
         [](KeptClip& c) {
             // One sample over the limit, with a header rebuilt to fit, so the record agrees with
             // itself and only its length is wrong.
             c.samples.resize(SoundBank::MostEffectSamples + 1);
             c.header = KeptClipHeaderFor(c.samples.size(), SampleCheckOf(c.samples));
         }},
        {"empty", "effect_clear", [](KeptClip& c) { c = {}; }},
        {"a loop cut short, its count to match", "menu_music",
         [](KeptClip& c) {
             // As above, the new header fits the shortened samples, so the loop's length is all
             // that gives the record away.
             c.samples.resize(c.samples.size() - 2);
             c.header = KeptClipHeaderFor(c.samples.size(), SampleCheckOf(c.samples));
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // The framework calls SetUp once per test, not once per case. Calling it again restores
        // the records, counters and log lines; otherwise an earlier case's line about effect_clear
        // would satisfy the next one's check.
        SetUp();
        d.apply(records_.clips.at(d.name));
        std::unique_ptr<SoundBank> later;
        LaterRun(later);
        EXPECT_TRUE(Logged(std::string("[Audio] stored ") + d.name + " is damaged or stale; making it again"));
        EXPECT_EQ(records_.kept, 1) << "only the damaged one is made again";
        const KeptClip& anew = records_.clips.at(d.name);
        // An equal check value shows that making the clip again gives the same result as the first
        // run.
        EXPECT_EQ(anew.header.sampleCheck, first_->clips.at(d.name).header.sampleCheck);
        EXPECT_TRUE(Trustworthy(anew, 1, anew.samples.size()));
        EXPECT_TRUE(SameSamples(later->Effect(Sfx::Clear), made_->Effect(Sfx::Clear)));
        EXPECT_TRUE(SameSamples(later->Music(MusicTrack::Menu), made_->Music(MusicTrack::Menu)));
    }
}

TEST_F(KeptClipsTest, NothingIsMadeUntilTheStoreHasAnswered) {
    // The store sees this flag by reference, so raising it later reaches the bank already built.
    // It is static and SetUp does not reset it, so it has to be true again before the test ends.
    ready_ = false;
    std::unique_ptr<SoundBank> later =
        std::make_unique<SoundBank>(SynthesisMode::Slices, std::filesystem::path{}, std::filesystem::path{},
                                    std::make_unique<MemoryClipStore>(records_, ready_));
    for (int frame = 0; frame < 5; ++frame) later->Collect();
    EXPECT_EQ(later->Effect(Sfx::Click), nullptr);
    ready_ = true;
    while (!later->IsComplete()) later->Collect();
    // Nothing written means the bank waited and then took every clip, rather than starting to make
    // some during the five frames without an answer.
    EXPECT_EQ(records_.kept, 0);
    EXPECT_TRUE(SameSamples(later->Effect(Sfx::Click), made_->Effect(Sfx::Click)));
}

}  // namespace
}  // namespace Rimefold
