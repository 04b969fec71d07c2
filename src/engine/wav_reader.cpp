/*
 * Turns the bytes of a WAVE file into float samples for an AudioClip. It walks the chunks,
 * remembers the format fields and a view of the sample data, checks them together once the walk is
 * over, then converts and, if the rate differs, resamples. On failure it sets error and returns
 * null; on success error is left untouched, so the pointer is what tells the two apart.
 */
#include "engine/wav_reader.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Rimefold {
namespace {

uint32_t Le32(std::string_view b, size_t at) {
    // Each byte goes through unsigned char first; a signed char of 0xFF would otherwise widen to
    // 0xFFFFFFFF and spoil the upper bits.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::unique_ptr<AudioClip> ReadWav(std::string name, std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAVE file";
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::string_view data;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = Le32(bytes, at + 4);
        const size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition guarantees body <=
        // bytes.size().
        if (size > bytes.size() - body) {
            error = "truncated chunk";
            return nullptr;
        }
        // Chunks with other ids are stepped over, and the two wanted ones may come in either
        // order.
        if (id == "fmt " && size >= 16) {
            format = Le16(bytes, body);
            channels = Le16(bytes, body + 2);
            rate = Le32(bytes, body + 4);
            bits = Le16(bytes, body + 14);
        } else if (id == "data") {
            data = bytes.substr(body, size);
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    const bool pcm16 = format == 1 && bits == 16;
    const bool float32 = format == 3 && bits == 32;
    if ((!pcm16 && !float32) || (channels != 1 && channels != 2) || rate == 0 || data.empty()) {
        error = "unsupported format (16-bit or float PCM, mono or stereo)";
        return nullptr;
    }
    const size_t sampleBytes = bits / 8;
    // Rounds down to whole frames: 10 bytes of 16-bit stereo are 5 samples, of which 4 are kept.
    const size_t count = data.size() / sampleBytes / channels * channels;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        if (pcm16) {
            // Maps -32768 to -1.0 and 32767 to just under 1.0.
            samples[i] = static_cast<int16_t>(Le16(data, i * 2)) / 32768.0f;
        } else {
            const uint32_t raw = Le32(data, i * 4);
            // Copies the bit pattern; a cast would convert the integer's value instead.
            std::memcpy(&samples[i], &raw, 4);
        }
    }
    if (rate != static_cast<uint32_t>(AudioClip::SampleRate)) {
        const size_t inFrames = count / channels;
        // Input frames per output frame: 24000 Hz into 48000 Hz gives 0.5, so 100 frames become
        // 200.
        const double ratio = static_cast<double>(rate) / AudioClip::SampleRate;
        const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / ratio);
        std::vector<float> resampled(outFrames * channels);
        for (size_t f = 0; f < outFrames; ++f) {
            const double pos = static_cast<double>(f) * ratio;
            const size_t i0 = static_cast<size_t>(pos);
            // Output frame 3 at ratio 0.5 lies at 1.5, halfway between input frames 1 and 2. Past
            // the last input frame there is no neighbour, so that frame is blended with itself.
            const size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
            const float t = static_cast<float>(pos - static_cast<double>(i0));
            for (size_t ch = 0; ch < channels; ++ch) {
                const float a = samples[i0 * channels + ch];
                const float b = samples[i1 * channels + ch];
                resampled[f * channels + ch] = a + (b - a) * t;
            }
        }
        samples = std::move(resampled);
    }
    return std::make_unique<AudioClip>(std::move(name), channels, std::move(samples));
}

}  // namespace Rimefold
