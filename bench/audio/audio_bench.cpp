// How long the synthesiser keeps the worker busy at start-up, and what playing
// one effect costs the main thread.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "audio/synth/effect_synth.h"
#include "audio/synth/music_synth.h"
#include "backends/headless/headless_backend.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "ui/tween_runner.h"

namespace Rimefold {
namespace {

void BM_SynthesiseEveryEffect(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int32_t i = 0; i < SfxCount; ++i) {
            const PcmBuffer clip = SynthesiseEffect(static_cast<Sfx>(i));
            bytes += clip.samples.size() * sizeof(float);
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    state.counters["clips_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SynthesiseEveryEffect)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    const auto track = static_cast<MusicTrack>(state.range(0));
    state.SetLabel(MusicTrackName(track));
    size_t bytes = 0;
    for (auto _ : state) {
        const PcmBuffer loop = SynthesiseMusic(track);
        bytes = loop.samples.size() * sizeof(float);
        benchmark::DoNotOptimize(loop.samples.data());
    }
    state.counters["clip_MB"] = static_cast<double>(bytes) / 1e6;  // what the loop keeps in memory
}
BENCHMARK(BM_SynthesiseMusic)->Arg(static_cast<int>(MusicTrack::Menu))->Arg(static_cast<int>(MusicTrack::Game))
    ->Unit(benchmark::kMillisecond);

// The whole bank, from construction to the last clip collected: the time until
// the game music is ready when nothing else competes for the worker.
void BM_SoundBankUntilComplete(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        bank.CollectAll();
        benchmark::DoNotOptimize(bank.Music(MusicTrack::Game));
    }
}
BENCHMARK(BM_SoundBankUntilComplete)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlayEffect(benchmark::State& state) {
    HeadlessBackend backend;
    Engine engine(backend);
    auto* manager = engine.GetScene().CreateRoot("Audio")->AddComponent<AudioManager>();
    const AudioClip clip("tick", 1, std::vector<float>(4800, 0.0f));
    manager->effects.fill(&clip);
    engine.GetScene().Wake();
    int32_t n = 0;
    for (auto _ : state) {
        AudioManager::Play(static_cast<Sfx>(n), 1.0f + 0.01f * static_cast<float>(n % 8), 0.8f);
        n = (n + 1) % SfxCount;
    }
    TweenRunner::Shutdown();
}
BENCHMARK(BM_PlayEffect);

}  // namespace
}  // namespace Rimefold
