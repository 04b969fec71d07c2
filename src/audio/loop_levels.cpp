/*
 * Measures the music loops and moves their levels to and from a small binary file.
 * MeasureLoopLevel renders a loop to its end, WriteLoopLevels stores two such results under the
 * synthesiser's key, and ReadLoopLevels returns both or neither.
 */
#include "audio/loop_levels.h"

#include <fstream>
#include <vector>

#include "audio/kept_clip.h"
#include "engine/audio_clip.h"

namespace Rimefold {
namespace {

constexpr std::array<char, 4> Magic = {'R', 'F', 'L', 'V'};
constexpr uint32_t FormatVersion = 1;

// Laid out without gaps: 4 + 4 + 8 bytes, then 24 for the levels and 16 for the checks, 56 in all.
struct File {
    std::array<char, 4> magic = Magic;
    uint32_t version = FormatVersion;
    uint64_t synthKey = 0;
    std::array<LoopLevel, 2> levels{};
    std::array<uint64_t, 2> checks{};
};
static_assert(sizeof(File) == 56, "the file is read and written as it lies in memory");

}  // namespace

ShippedLoopLevels ReadLoopLevels(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    File f;
    in.read(reinterpret_cast<char*>(&f), sizeof f);
    // A missing or short file fails the read, and peek catches one that is too long.
    if (!in || in.peek() != std::char_traits<char>::eof() || f.magic != Magic || f.version != FormatVersion ||
        f.synthKey != ThisSynthKey()) {
        return {};
    }
    ShippedLoopLevels levels;
    for (size_t i = 0; i < levels.size(); ++i) levels[i] = ShippedLoopLevel{f.levels[i], f.checks[i]};
    return levels;
}

bool WriteLoopLevels(const std::filesystem::path& file, const ShippedLoopLevel& menu, const ShippedLoopLevel& game) {
    File f;
    f.synthKey = ThisSynthKey();
    f.levels = {menu.level, game.level};
    f.checks = {menu.sampleCheck, game.sampleCheck};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&f), sizeof f);
    // Closed before the result is tested, since a failed flush may show only here.
    out.close();
    return static_cast<bool>(out);
}

ShippedLoopLevel MeasureLoopLevel(MusicTrack track) {
    LoopRenderer renderer(ThemeOf(track));
    while (!renderer.Step()) {
    }
    std::vector<float> floats(renderer.SampleCount());
    renderer.Read(0, floats);
    std::vector<int16_t> samples(floats.size());
    // Converted to 16 bits first, because the check covers the quantised samples and not the
    // floats.
    for (size_t i = 0; i < floats.size(); ++i) samples[i] = AudioClip::Quantise(floats[i]);
    return {renderer.MeasuredLevel(), SampleCheckOf(samples)};
}

}  // namespace Rimefold
