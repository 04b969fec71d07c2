// The tween runner's frame step and the making of stretched art.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/stretchable_svg.h"
#include "ui/tween.h"
#include "ui/tween_runner.h"

namespace Rimefold {
namespace {

// One frame of the runner with n live tweens on engine objects, as a busy
// screen has (cells shattering, pieces flying, counters counting).
void BM_RunnerFrame(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<Object>> targets;
    std::vector<float> values(n);
    for (size_t i = 0; i < n; ++i) {
        targets.push_back(std::make_unique<Object>());
        Tween::To(targets.back().get(), 1.0f, [&values, i](float k) { values[i] = k; })
            .SetEase(static_cast<Ease>(i % EaseCount))
            .SetLoops(-1, true);
    }
    TweenRunner& runner = TweenRunner::Get();
    for (auto _ : state) {
        runner.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
    TweenRunner::Shutdown();
}
BENCHMARK(BM_RunnerFrame)->Arg(64)->Arg(500)->Arg(2000);

// Killing by target walks every live tween: the cost of "kill before animating".
void BM_KillTarget(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<Object>> targets;
    for (size_t i = 0; i < n; ++i) {
        targets.push_back(std::make_unique<Object>());
        Tween::To(targets.back().get(), 1.0f, [](float) {}).SetLoops(-1);
    }
    TweenRunner::Get().Update(0.0f, 0.0f);
    size_t next = 0;
    for (auto _ : state) {
        Tween::Kill(targets[next].get());
        next = (next + 1) % n;
    }
    TweenRunner::Shutdown();
}
BENCHMARK(BM_KillTarget)->Arg(64)->Arg(500);

void BM_StretchSvg(benchmark::State& state) {
    const std::string card =
        "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='400' viewBox='0 0 600 400'>"
        "<defs><linearGradient id='f' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='#fff'/>"
        "<stop offset='100%' stop-color='#e9f3fc'/></linearGradient></defs>"
        "<rect x='8' y='24' width='584' height='370' rx='52' fill='#0d355e' fill-opacity='0.05'/>"
        "<rect x='12' y='20' width='576' height='368' rx='48' fill='#0d355e' fill-opacity='0.07'/>"
        "<rect x='16' y='16' width='568' height='366' rx='44' fill='#0d355e' fill-opacity='0.10'/>"
        "<rect x='16' y='8' width='568' height='366' rx='44' fill='url(#f)'/></svg>";
    for (auto _ : state) benchmark::DoNotOptimize(StretchSvg(card, {1000, 472}));
}
BENCHMARK(BM_StretchSvg);

}  // namespace
}  // namespace Rimefold
