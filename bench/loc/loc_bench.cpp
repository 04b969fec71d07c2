// Number formats run for every score step and coin counter frame, so they must stay cheap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "loc/loc.h"

namespace Rimefold {
namespace {

void UseLanguage(benchmark::State& state, const char* code) {
    Loc::SetTableSource(TableFromText("key,en,nl,fr,de,id,it,pt,ru,es,tr\nplay,Play,,,,,,,,,\n"));
    Loc::SetLanguage(code, false);
    Loc::Number(0);  // builds the culture outside the timing
    state.SetLabel(code);
}

void BM_Number(benchmark::State& state, const char* code) {
    UseLanguage(state, code);
    int64_t n = 1234567;
    for (auto _ : state) {
        std::string text = Loc::Number(n);
        benchmark::DoNotOptimize(text);
        // A different number each time, so the text grows with the length of the run: from 1234567
        // it gains an eighth digit after 1107 steps.
        n += 7919;
    }
}

void BM_Short(benchmark::State& state, const char* code) {
    UseLanguage(state, code);
    int64_t n = 12345;
    for (auto _ : state) {
        std::string text = Loc::Short(n);
        benchmark::DoNotOptimize(text);
        // Climbs from 12345 to 5001315 in 630 steps and then starts again. Of these 631 values 125
        // lie below a million and 506 above.
        n = n < 5000000 ? n + 7919 : 12345;
    }
}

void BM_ShortBelowTenThousand(benchmark::State& state) {
    UseLanguage(state, "en");
    int64_t n = 0;
    for (auto _ : state) {
        std::string text = Loc::Short(n);
        benchmark::DoNotOptimize(text);
        // 37 shares no factor with 10000, so every value from 0 to 9999 comes up once before one
        // repeats.
        n = (n + 37) % 10000;
    }
}

void BM_Get(benchmark::State& state) {
    UseLanguage(state, "de");
    for (auto _ : state) {
        // The table's one row has text for English alone, so this times the lookup of a key whose
        // German cell is empty.
        std::string text = Loc::Get("play");
        benchmark::DoNotOptimize(text);
    }
}

void BM_FirstCultureAfterLanguageChange(benchmark::State& state) {
    UseLanguage(state, "en");
    bool french = false;
    for (auto _ : state) {
        // The setup leaves English active and the first flip gives French, so each iteration
        // really changes the language and Number is the first format after it.
        Loc::SetLanguage((french = !french) ? "fr" : "en", false);
        std::string text = Loc::Number(1234567);
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK_CAPTURE(BM_Number, en, "en");
BENCHMARK_CAPTURE(BM_Number, fr, "fr");
BENCHMARK_CAPTURE(BM_Number, tr, "tr");
BENCHMARK_CAPTURE(BM_Short, en, "en");
BENCHMARK_CAPTURE(BM_Short, de, "de");
BENCHMARK(BM_ShortBelowTenThousand);
BENCHMARK(BM_Get);
BENCHMARK(BM_FirstCultureAfterLanguageChange);

}  // namespace
}  // namespace Rimefold
