/*
 * Builds the complete WAV image in memory, a 44-byte header followed by the samples, and writes it
 * in one go. Sizes are worked out first because the header states them ahead of the data.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace Rimefold {
namespace {

// Appends the lowest bytes first whatever the machine's byte order: 44100 in 4 bytes becomes 44 AC
// 00 00 in hex.
void PutLe(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WriteWav(const PcmBuffer& clip, const std::filesystem::path& path) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(clip.channels);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The size here leaves out the first 8 bytes of the file, hence 36 rather than 44.
    PutLe(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);  // integer PCM
    PutLe(bytes, channels, 2);
    PutLe(bytes, rate, 4);
    // Bytes per second, at 2 bytes a sample: 44100 Hz stereo gives 176400.
    PutLe(bytes, rate * channels * 2, 4);
    PutLe(bytes, channels * 2, 2);
    PutLe(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLe(bytes, dataBytes, 4);
    for (float s : clip.samples) {
        // Clamping comes before scaling so that loud samples cannot wrap round; the range is
        // -32767 to 32767.
        const auto value = static_cast<int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLe(bytes, static_cast<uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot open " + path.string() + " for writing";
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) return "cannot write " + path.string();
    return {};
}

}  // namespace Rimefold
