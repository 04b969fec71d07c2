#include "audio/sound_bank.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "audio/clip_store.h"
#include "audio/kept_clip.h"
#include "audio/music_cache.h"
#include "audio/synth/effect_synth.h"
#include "engine/frame_log.h"
#include "engine/frame_requests.h"
#include "platform/content_check.h"
#include "platform/log.h"
#include "platform/mapped_samples.h"
#include "platform/nameless_file.h"
#include "platform/resource_folder.h"
#include "platform/thread_priority.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/eventloop.h>
#endif

namespace Rimefold {
namespace {

static_assert(SynthSampleRate == AudioClip::SampleRate, "the synthesiser must make clips at the mixer's rate");

// The work items after the effects.
constexpr int32_t MenuItem = SfxCount;
constexpr int32_t GameItem = SfxCount + 1;
constexpr int32_t ItemCount = GameItem + 1;
// A loop made in memory becomes 16-bit this many samples a step (about a millisecond).
constexpr size_t QuantiseStepSamples = 256 * 1024;

size_t TrackIndex(MusicTrack track) { return track == MusicTrack::Menu ? 0 : 1; }

using Clock = std::chrono::steady_clock;

// A scratch file that stopped taking or giving samples (a full disk, mostly).
class ScratchFailed final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A loop waits for its level in a nameless file of the scratch folder: the
// system's file cache holds it, not the game's memory.
class SpilledLoop final : public LoopStore {
public:
    explicit SpilledLoop(NamelessFile file) : file_(std::move(file)) {}
    void Write(size_t at, std::span<const float> samples) override {
        if (!file_.WriteAt(at * sizeof(float), std::as_bytes(samples))) throw ScratchFailed("the scratch file is full");
    }
    void Read(size_t at, std::span<float> samples) const override {
        if (!file_.ReadAt(at * sizeof(float), std::as_writable_bytes(samples))) {
            throw ScratchFailed("the scratch file cannot be read");
        }
    }

private:
    NamelessFile file_;
};

// Null (the renderer keeps the loop in memory) without a folder or where no file can be made there.
std::unique_ptr<LoopStore> SpillStore(const std::filesystem::path& folder) {
    std::optional<NamelessFile> file = folder.empty() ? std::nullopt : NamelessFile::Create(folder);
    if (!file) return nullptr;
    return std::make_unique<SpilledLoop>(std::move(*file));
}

// The finished loop's samples [from, from + out.size()) as 16-bit.
void Quantise(const LoopRenderer& loop, size_t from, std::span<int16_t> out) {
    std::array<float, 4096> floats{};
    for (size_t done = 0; done < out.size(); done += floats.size()) {
        const std::span<float> part(floats.data(), std::min(floats.size(), out.size() - done));
        loop.Read(from + done, part);
        for (size_t i = 0; i < part.size(); ++i) out[done + i] = AudioClip::Quantise(part[i]);
    }
}

// A loop made as it plays keeps as floats only what has not yet become 16-bit: it is
// written front to back and read, and let go of, right after.
class PassingStore final : public LoopStore {
public:
    void Write(size_t at, std::span<const float> samples) override {
        if (at != base_ + floats_.size()) throw std::logic_error("a loop made as it plays is written in order");
        floats_.insert(floats_.end(), samples.begin(), samples.end());
    }
    void Read(size_t at, std::span<float> samples) const override {
        for (size_t i = 0; i < samples.size(); ++i) {
            const size_t from = at + i;
            samples[i] = from >= base_ && from - base_ < floats_.size() ? floats_[from - base_] : 0.0f;
        }
    }
    // Samples before `upTo` will not be read again.
    void Forget(size_t upTo) {
        const size_t drop = std::min(upTo > base_ ? upTo - base_ : 0, floats_.size());
        floats_.erase(floats_.begin(), floats_.begin() + static_cast<std::ptrdiff_t>(drop));
        base_ += drop;
    }

private:
    size_t base_ = 0;
    std::vector<float> floats_;
};

constexpr size_t LookaheadSamples = static_cast<size_t>(SoundBank::LookaheadSeconds * AudioClip::SampleRate) * 2;
constexpr size_t HandOverSamples = static_cast<size_t>(SoundBank::HandOverSeconds * AudioClip::SampleRate) * 2;
// Between slices: while something is due, while only what nobody hears is left, and while nothing is.
constexpr std::chrono::milliseconds BusyPause{8};
constexpr std::chrono::milliseconds BackgroundPause{16};
constexpr std::chrono::milliseconds IdlePause{250};

}  // namespace

struct SoundBank::Stream {
    Stream(MusicTrack track, const ShippedLoopLevel& known) : Stream(track, known, std::make_unique<PassingStore>()) {}
    Stream(MusicTrack track, const ShippedLoopLevel& known, std::unique_ptr<PassingStore> store)
        : passing(store.get()), renderer(ThemeOf(track), std::move(store), known.level), expected(known) {
        owned = std::make_unique<AudioClip>(MusicTrackName(track), 2, renderer.SampleCount());
        clip = owned.get();
        check = std::make_unique<ContentCheck>(clip->Bytes());
    }
    PassingStore* passing;  // the renderer's
    LoopRenderer renderer;
    ShippedLoopLevel expected;
    std::unique_ptr<AudioClip> owned;  // until handed over
    AudioClip* clip = nullptr;         // filled on after it is handed over
    size_t filled = 0;                 // samples
    std::unique_ptr<ContentCheck> check;
    std::vector<int16_t> stretch;  // the samples being filled in
};

#if defined(__EMSCRIPTEN__)
// Where the page's data package puts what the build made.
std::filesystem::path ShippedSoundsFolder() { return "/resources/sounds"; }
#else
std::filesystem::path ShippedSoundsFolder() { return ResourceFolder::ExecutableFolder() / "sounds"; }
#endif

SynthesisMode DefaultSynthesisMode() {
#if defined(RIMEFOLD_NO_THREADS)
    return SynthesisMode::Slices;
#else
    return SynthesisMode::Thread;
#endif
}

SoundBank::SoundBank(SynthesisMode mode, std::filesystem::path dataFolder, const std::filesystem::path& shippedFolder,
                     std::unique_ptr<ClipStore> store)
    : mode_(mode), dataFolder_(std::move(dataFolder)), store_(std::move(store)), start_(Clock::now()) {
    if (!shippedFolder.empty()) shipped_ = std::make_unique<MusicCache>(MusicCache::Shipped(shippedFolder / "music"));
    if (!dataFolder_.empty()) {
        NamelessFile::RemoveLeftovers(dataFolder_);
        cache_ = std::make_unique<MusicCache>(dataFolder_ / "music");
    }
    if (mode_ == SynthesisMode::Slices && !shippedFolder.empty())
        levels_ = ReadLoopLevels(shippedFolder / "loop_levels");
#if defined(__EMSCRIPTEN__)
    if (mode_ == SynthesisMode::Slices) {
        onTimer_ = true;
        ScheduleSlice(std::chrono::milliseconds{0});
    }
#endif
    if (mode_ != SynthesisMode::Thread) return;
    try {
        worker_ = std::thread([this] { Work(); });
    } catch (const std::system_error& e) {
        Log::Info(std::string("[Audio] No thread for the synthesiser, it works between frames: ") + e.what());
        mode_ = SynthesisMode::Slices;
    }
}

SoundBank::~SoundBank() {
    stop_ = true;
#if defined(__EMSCRIPTEN__)
    if (timer_ != 0) emscripten_clear_timeout(timer_);
#endif
    JoinWorker();
}

#if defined(__EMSCRIPTEN__)
void SoundBank::ScheduleSlice(std::chrono::milliseconds after) {
    timer_ = emscripten_set_timeout(
        [](void* bank) {
            auto* self = static_cast<SoundBank*>(bank);
            self->timer_ = 0;
            const auto next = self->RunSlice();
            if (!self->workDone_) self->ScheduleSlice(next);
        },
        static_cast<double>(after.count()), this);
}
#endif

bool SoundBank::NeedsFrames() const { return mode_ == SynthesisMode::Slices && !onTimer_ && !IsComplete(); }

void SoundBank::FollowPlayHeads(std::function<double(const AudioClip& clip)> heardAt) { heardAt_ = std::move(heardAt); }

void SoundBank::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void SoundBank::Work() {
    LowerThisThreadPriority();
    while (!stop_ && StepWork()) {
    }
}

bool SoundBank::WaitingForStore() const { return store_ && !store_->Ready() && Clock::now() - start_ < StoreWait; }

bool SoundBank::StepWork(bool paced) {
    idle_ = false;
    if (nextItem_ >= ItemCount) return false;
    if (WaitingForStore()) {
        idle_ = true;
        return true;
    }
    if (levels_[0] && levels_[1]) {
        if (StepStreams(paced)) return true;
        nextItem_ = ItemCount;
    } else if (nextItem_ < SfxCount) {
        MakeNextEffect();
    } else {
        StepMusic(nextItem_ == MenuItem ? MusicTrack::Menu : MusicTrack::Game);
    }
    if (nextItem_ < ItemCount) return true;
    FinishWork();
    return false;
}

void SoundBank::MakeNextEffect() {
    const auto s = static_cast<Sfx>(nextItem_++);
    Finished f;
    f.effect = static_cast<int32_t>(s);
    f.name = SfxName(s);
    // A failure (such as running out of memory) leaves the clip missing,
    // which plays as silence, and keeps the reason for the main thread's log.
    try {
        f.clip = MakeEffect(s);
    } catch (const std::exception& e) {
        f.error = e.what();
    }
    Hand(std::move(f));
}

// What is heard first comes first: the menu loop (the home screen asks for it at once),
// a game loop being heard, the effects, the game loop's start; then the rest.
bool SoundBank::StepStreams(bool paced) {
    background_ = false;
    if (!loopBegun_[0]) {
        BeginStream(MusicTrack::Menu);
        return true;
    }
    for (const MusicTrack track : {MusicTrack::Menu, MusicTrack::Game}) {
        if (streams_[TrackIndex(track)] && streams_[TrackIndex(track)]->owned == nullptr && Due(track)) {
            StepStream(track);
            return true;
        }
    }
    if (streams_[0] && streams_[0]->owned) {
        StepStream(MusicTrack::Menu);
        return true;
    }
    if (nextItem_ < SfxCount) {
        MakeNextEffect();
        return true;
    }
    if (!loopBegun_[1]) {
        BeginStream(MusicTrack::Game);
        return true;
    }
    if (streams_[1] && streams_[1]->owned) {
        StepStream(MusicTrack::Game);
        return true;
    }
    if (loopDone_[0] && loopDone_[1]) return false;
    if (paced && Clock::now() - start_ < BackgroundAfter) {
        idle_ = true;
        return true;
    }
    background_ = true;
    StepStream(streams_[0] ? MusicTrack::Menu : MusicTrack::Game);
    return true;
}

// A loop kept from before is handed over whole; else it is made as it plays.
void SoundBank::BeginStream(MusicTrack track) {
    const size_t index = TrackIndex(track);
    loopBegun_[index] = true;
    const char* name = MusicTrackName(track);
    const size_t count = LoopSampleCount(ThemeOf(track));
    if (auto kept = TakeKept(name, count, count)) {
        Finished f;
        f.track = track;
        f.name = name;
        f.clip = std::make_unique<AudioClip>(name, 2, std::move(*kept));
        Hand(std::move(f));
        loopDone_[index] = true;
        return;
    }
    try {
        streams_[index] = std::make_unique<Stream>(track, *levels_[index]);
    } catch (const std::exception& e) {
        Finished f;
        f.track = track;
        f.name = name;
        f.error = e.what();
        Hand(std::move(f));
        loopDone_[index] = true;
    }
}

bool SoundBank::Urgent() const {
    if (!levels_[0] || !levels_[1] || WaitingForStore()) return false;
    if (!loopBegun_[0] || (streams_[0] && streams_[0]->owned)) return true;
    // A loop heard with less than its first seconds' worth made ahead.
    for (const auto& stream : streams_) {
        if (!stream || stream->owned) continue;
        const double heard = heardAt_ ? heardAt_(*stream->clip) : -1.0;
        if (heard >= 0 && stream->filled < static_cast<size_t>(heard * AudioClip::SampleRate) * 2 + HandOverSamples)
            return true;
    }
    return false;
}

bool SoundBank::Due(MusicTrack track) const {
    const Stream& stream = *streams_[TrackIndex(track)];
    const double heard = heardAt_ ? heardAt_(*stream.clip) : -1.0;
    if (heard < 0) return false;
    const auto at = static_cast<size_t>(heard * AudioClip::SampleRate) * 2;
    return stream.filled < std::min(at + LookaheadSamples, stream.clip->Frames() * 2);
}

void SoundBank::StepStream(MusicTrack track) {
    const size_t index = TrackIndex(track);
    Stream& stream = *streams_[index];
    const bool done = stream.renderer.Step();
    const size_t ready = stream.renderer.ReadySamples();
    if (ready > stream.filled) {
        stream.stretch.resize(ready - stream.filled);
        Quantise(stream.renderer, stream.filled, stream.stretch);
        stream.clip->Fill(stream.filled, stream.stretch);
        stream.check->Add(std::as_bytes(std::span<const int16_t>(stream.stretch)));
        stream.filled = ready;
        stream.passing->Forget(ready);
    }
    if (stream.owned && (stream.filled >= HandOverSamples || done)) {
        Finished f;
        f.track = track;
        f.name = MusicTrackName(track);
        f.clip = std::move(stream.owned);
        Hand(std::move(f));
    }
    if (!done) return;
    // The very loop the build made, to the last bit: only then is it kept for later runs.
    const ShippedLoopLevel made{stream.renderer.MeasuredLevel(), stream.check->Value()};
    if (made.level == stream.expected.level && made.sampleCheck == stream.expected.sampleCheck) {
        if (store_) {
            const std::span<const int16_t> samples = stream.clip->Samples();
            store_->Keep(MusicTrackName(track), KeptClipHeaderFor(samples.size(), made.sampleCheck), samples);
        }
    } else {
        Log::Warning(std::string("[Audio] ") + MusicTrackName(track) + " came out unlike the build's; it is not kept");
    }
    streams_[index].reset();
    loopDone_[index] = true;
}

std::optional<std::vector<int16_t>> SoundBank::TakeKept(const std::string& name, size_t least, size_t most) {
    if (!store_) return std::nullopt;
    std::optional<KeptClip> kept = store_->Take(name);
    if (!kept) return std::nullopt;
    if (Trustworthy(*kept, least, most)) {
        ++takenFromStore_;
        return std::move(kept->samples);
    }
    Log::Info("[Audio] stored " + name + " is damaged or stale; making it again");
    return std::nullopt;
}

std::unique_ptr<AudioClip> SoundBank::MakeEffect(Sfx s) {
    const std::string name = std::string("effect_") + SfxName(s);
    for (const MusicCache* cache : {shipped_.get(), cache_.get()}) {
        if (cache == nullptr) continue;
        if (auto stored = cache->LoadAsStored(name, MostEffectSamples)) {
            return std::make_unique<AudioClip>(SfxName(s), 1, std::move(stored));
        }
    }
    if (auto kept = TakeKept(name, 1, MostEffectSamples))
        return std::make_unique<AudioClip>(SfxName(s), 1, std::move(*kept));
    const PcmBuffer buffer = SynthesiseEffect(s);
    // Kept like the loops (effects are mono), so a later start maps it instead.
    if (cache_ && buffer.channels == 1 && buffer.samples.size() <= MostEffectSamples) {
        const auto produce = [&buffer](size_t from, std::span<int16_t> out) {
            for (size_t i = 0; i < out.size(); ++i) out[i] = AudioClip::Quantise(buffer.samples[from + i]);
        };
        if (auto stored = cache_->Store(name, buffer.samples.size(), produce)) {
            return std::make_unique<AudioClip>(SfxName(s), 1, std::move(stored));
        }
    }
    if (store_ && buffer.channels == 1 && !buffer.samples.empty() && buffer.samples.size() <= MostEffectSamples) {
        std::vector<int16_t> samples(buffer.samples.size());
        std::transform(buffer.samples.begin(), buffer.samples.end(), samples.begin(), AudioClip::Quantise);
        store_->Keep(name, KeptClipHeaderFor(samples.size(), SampleCheckOf(samples)), samples);
        return std::make_unique<AudioClip>(SfxName(s), 1, std::move(samples));
    }
    return std::make_unique<AudioClip>(SfxName(s), buffer.channels, buffer.samples);
}

void SoundBank::StepMusic(MusicTrack track) {
    Finished f;
    f.track = track;
    f.name = MusicTrackName(track);
    try {
        if (!renderer_) {
            MusicScore score = ThemeOf(track);
            const size_t count = LoopSampleCount(score);
            auto stored = shipped_ ? shipped_->Load(track, count) : nullptr;
            if (!stored && cache_) stored = cache_->Load(track, count);
            if (stored) f.clip = std::make_unique<AudioClip>(f.name, 2, std::move(stored));
            if (!f.clip) {
                if (auto kept = TakeKept(f.name, count, count))
                    f.clip = std::make_unique<AudioClip>(f.name, 2, std::move(*kept));
            }
            if (f.clip) {
                ++nextItem_;
                Hand(std::move(f));
                return;
            }
            renderer_.emplace(std::move(score), inMemoryBecause_.empty() ? SpillStore(dataFolder_) : nullptr);
        }
        if (!renderer_->Step()) return;
        const LoopRenderer& loop = *renderer_;
        if (!quantised_) {
            const auto produce = [&loop](size_t from, std::span<int16_t> out) { Quantise(loop, from, out); };
            // Into its file a stretch at a time: the 16-bit loop never sits in memory whole either.
            auto mapped = cache_ ? cache_->Store(track, loop.SampleCount(), produce) : nullptr;
            if (!mapped && !dataFolder_.empty()) {
                mapped = MappedSamples::Create(dataFolder_, loop.SampleCount(), produce);
            }
            if (mapped) {
                f.clip = std::make_unique<AudioClip>(f.name, 2, std::move(mapped));
            } else {
                quantised_.emplace().reserve(loop.SampleCount());
                if (store_) quantisedCheck_ = std::make_unique<ContentCheck>(loop.SampleCount() * sizeof(int16_t));
            }
        }
        if (!f.clip) {
            // In memory a stretch per step: the whole loop at once would hold up a frame.
            const size_t from = quantised_->size();
            const size_t to = std::min(from + QuantiseStepSamples, loop.SampleCount());
            quantised_->resize(to);
            const std::span<const int16_t> made = std::span(*quantised_).subspan(from);
            Quantise(loop, from, std::span(*quantised_).subspan(from));
            if (quantisedCheck_) quantisedCheck_->Add(std::as_bytes(made));
            if (to < loop.SampleCount()) return;
            if (quantisedCheck_) store_->Keep(f.name, KeptClipHeaderFor(to, quantisedCheck_->Value()), *quantised_);
            f.clip = std::make_unique<AudioClip>(f.name, 2, std::move(*quantised_));
        }
        f.error = inMemoryBecause_;
    } catch (const ScratchFailed& e) {
        // Made again from the start, in memory: the same step comes back with nextItem_ unchanged.
        if (inMemoryBecause_.empty()) {
            inMemoryBecause_ = e.what();
            renderer_.reset();
            quantised_.reset();
            quantisedCheck_.reset();
            return;
        }
        f.error = e.what();
    } catch (const std::exception& e) {
        f.error = e.what();
    }
    renderer_.reset();
    quantised_.reset();
    quantisedCheck_.reset();
    ++nextItem_;
    Hand(std::move(f));
}

void SoundBank::FinishWork() {
    workMilliseconds_ = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    workDone_ = true;  // after the time, so whoever sees "done" reads the total
    if (store_) store_->Finished();
    FrameRequests::Wake();  // a frame to report it in, even on a resting screen
}

void SoundBank::Hand(Finished finished) {
    {
        const std::lock_guard lock(mutex_);
        finished_.push_back(std::move(finished));
    }
    FrameRequests::Wake();  // Collect takes it in the next frame, even on a resting screen
}

bool SoundBank::Collect() {
    // On a timer, a frame drawn anyway takes a step of what is heard soon (a slow phone's
    // timer comes only between long frames), but none is asked for.
    if (mode_ == SynthesisMode::Slices) {
        const auto began = Clock::now();
        if (!workDone_ && !onTimer_) RunSlice();
        if (!workDone_ && onTimer_ && Urgent()) StepWork(true);
        if (Clock::now() - began > std::chrono::microseconds{100}) {
            FrameLog::Note("sound", std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        }
    }
    std::vector<Finished> arrived;
    {
        const std::lock_guard lock(mutex_);
        arrived.swap(finished_);
    }
    for (Finished& f : arrived) {
        if (!f.clip) {
            Log::Warning(std::string("[Audio] Could not synthesise ") + f.name + ", it stays silent: " + f.error);
            continue;
        }
        if (!f.error.empty()) Log::Info(std::string("[Audio] ") + f.name + " is kept in memory: " + f.error);
        if (f.effect >= 0) {
            effects_[static_cast<size_t>(f.effect)] = std::move(f.clip);
        } else {
            music_[TrackIndex(f.track)] = std::move(f.clip);
        }
    }
    // Logged here rather than by the worker: the log belongs to the main thread.
    if (!reported_ && !stop_ && IsComplete()) {
        reported_ = true;
        std::string line = "[Audio] Synthesised every clip in " + std::to_string(workMilliseconds_.load()) + " ms";
        if (store_)
            line += ", " + std::to_string(takenFromStore_) + " of " + std::to_string(ItemCount) + " kept from before";
        Log::Info(line);
    }
    return !arrived.empty();
}

std::chrono::milliseconds SoundBank::RunSlice() {
    if (WaitingForStore()) return BusyPause;
    const auto until = Clock::now() + (Urgent() ? UrgentSliceBudget : SliceBudget);
    while (StepWork(true) && !idle_ && Clock::now() < until) {
        if (background_) return BackgroundPause;
    }
    return idle_ ? IdlePause : BusyPause;
}

void SoundBank::CollectAll() {
    if (mode_ == SynthesisMode::Slices) {
        while (StepWork()) {
        }
    }
    // In thread mode this waits for all remaining items, as stop_ is not set; in slices mode there
    // is no thread to join.
    JoinWorker();
    Collect();
}

bool SoundBank::IsComplete() const {
    if (!workDone_) return false;
    const std::lock_guard lock(mutex_);
    return finished_.empty();
}

const AudioClip* SoundBank::Effect(Sfx s) const {
    const auto index = static_cast<int32_t>(s);
    if (index < 0 || index >= SfxCount) return nullptr;
    return effects_[static_cast<size_t>(index)].get();
}

const AudioClip* SoundBank::Music(MusicTrack track) const { return music_[TrackIndex(track)].get(); }

}  // namespace Rimefold
