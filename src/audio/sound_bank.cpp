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

}  // namespace

std::filesystem::path ShippedSoundsFolder() { return ResourceFolder::ExecutableFolder() / "sounds"; }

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
    JoinWorker();
}

void SoundBank::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void SoundBank::Work() {
    LowerThisThreadPriority();
    while (!stop_ && StepWork()) {
    }
}

bool SoundBank::WaitingForStore() const { return store_ && !store_->Ready() && Clock::now() - start_ < StoreWait; }

bool SoundBank::StepWork() {
    if (nextItem_ >= ItemCount) return false;
    if (WaitingForStore()) return true;
    if (nextItem_ < SfxCount) {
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
    } else {
        StepMusic(nextItem_ == MenuItem ? MusicTrack::Menu : MusicTrack::Game);
    }
    if (nextItem_ < ItemCount) return true;
    FinishWork();
    return false;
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
}

void SoundBank::Hand(Finished finished) {
    {
        const std::lock_guard lock(mutex_);
        finished_.push_back(std::move(finished));
    }
    FrameRequests::Wake();  // Collect takes it in the next frame, even on a resting screen
}

bool SoundBank::Collect() {
    if (mode_ == SynthesisMode::Slices) {
        const auto began = Clock::now();
        const auto until = began + SliceBudget;
        bool worked = false;
        while (!WaitingForStore() && StepWork() && Clock::now() < until) worked = true;
        if (worked) FrameLog::Note("sound", std::chrono::duration<double, std::milli>(Clock::now() - began).count());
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

void SoundBank::CollectAll() {
    if (mode_ == SynthesisMode::Slices) {
        while (StepWork()) {
        }
    }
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
