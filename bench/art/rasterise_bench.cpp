// How long SDL_image takes to rasterise the game's art from SVG text already in
// memory: one block at tray and board sizes, a backdrop at phone sizes, and every
// picture at once (roughly what a cold start or a screen-size change costs).
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art_files.h"

namespace {

const std::filesystem::path ArtDir = RIMEFOLD_BENCH_ART;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rasterises and frees; returns whether a surface came back.
bool Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    const bool ok = surface != nullptr;
    SDL_FreeSurface(surface);
    return ok;
}

void RasteriseOne(benchmark::State& state, const char* file, int w, int h) {
    const std::string svg = ReadText(ArtDir / file);
    for (auto _ : state) {
        if (!Rasterise(svg, w, h)) {
            state.SkipWithError("rasterising failed");
            break;
        }
    }
    state.counters["pixels"] = static_cast<double>(w) * h;
}

void BM_FrostBlock(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    RasteriseOne(state, "skins/frost/block_0.svg", size, size);
}
BENCHMARK(BM_FrostBlock)->Arg(40)->Arg(130)->Unit(benchmark::kMicrosecond);

void BM_Backdrop(benchmark::State& state, const char* file) {
    const int width = static_cast<int>(state.range(0));
    RasteriseOne(state, file, width, width * 16 / 9);
}
BENCHMARK_CAPTURE(BM_Backdrop, glacier, "backdrops/glacier.svg")->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Backdrop, fjord, "backdrops/fjord.svg")->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Backdrop, tundra, "backdrops/tundra.svg")->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Backdrop, polar_night, "backdrops/polar_night.svg")->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_EveryPicture(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<std::string> pictures;
    for (const std::filesystem::path& file : Rimefold::Art::ListSvgFiles(ArtDir)) pictures.push_back(ReadText(ArtDir / file));
    for (auto _ : state) {
        for (const std::string& svg : pictures) benchmark::DoNotOptimize(Rasterise(svg, size, size));
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_EveryPicture)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
