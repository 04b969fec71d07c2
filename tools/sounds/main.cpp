// rimefold-sounds: renders every synthesised clip of the game to a 16-bit WAV
// file, and prints how long each one took to make.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ui/sfx.h"
#include "audio/synth/effect_synth.h"
#include "audio/synth/mastering.h"
#include "audio/synth/music_synth.h"
#include "wav_file.h"

namespace {

constexpr const char* Usage =
    "Usage: rimefold-sounds --out DIR\n"
    "Renders the game's 21 sound effects and its two music loops as 16-bit WAV files into DIR\n"
    "(created when missing) and prints each clip's length, peak, loudness and synthesis time.\n"
    "  --out DIR   folder for the WAV files\n"
    "  --help      show this text\n";

// Prints the reason and then the usage text, and returns 2, the exit code for a run that stops
// before any clip is made.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "rimefold-sounds: %s\n%s", message.c_str(), Usage);
    return 2;
}

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during synthesis cannot distort the figure.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The floor keeps silence finite: a level of 0 prints as -180 dB instead of minus infinity. A
// level of 0.5 gives about -6.02.
double Decibels(float level) { return 20.0 * std::log10(std::max(level, 1e-9f)); }

// The time is measured by the caller before this call, so writing the file and measuring levels do
// not count as synthesis.
bool Save(const Rimefold::PcmBuffer& clip, const std::filesystem::path& path, double milliseconds) {
    const std::string error = Rimefold::WriteWav(clip, path);
    if (!error.empty()) {
        std::fprintf(stderr, "rimefold-sounds: %s\n", error.c_str());
        return false;
    }
    std::printf("%-15s %7.3f s  peak %6.2f dBFS  loudest 50 ms %6.2f dBFS  synthesised in %7.2f ms\n",
                path.filename().string().c_str(), clip.Seconds(), Decibels(Rimefold::PeakLevel(clip)),
                Decibels(Rimefold::PeakWindowRms(clip)), milliseconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Arguments are handled left to right, so help ends the run at once, but an error in an
        // earlier argument wins over it.
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--out") {
            if (i + 1 >= argc) return UsageError("--out needs a folder");
            // Steps past the folder so that the loop does not take it for an argument; if --out is
            // repeated, the last folder is used.
            out = argv[++i];
            continue;
        }
        return UsageError("unknown argument '" + std::string(arg) + "'");
    }
    if (out.empty()) return UsageError("--out DIR is required");

    std::error_code error;
    // create_directories also returns false for a folder that already exists, so the error code
    // and is_directory decide instead.
    std::filesystem::create_directories(out, error);
    if (error || !std::filesystem::is_directory(out)) return UsageError("cannot create the folder " + out.string());

    bool ok = true;
    double effectsMs = 0;
    // The cast relies on the Sfx values running from 0 to SfxCount - 1 without gaps.
    for (int32_t i = 0; i < Rimefold::SfxCount; ++i) {
        const auto s = static_cast<Rimefold::Sfx>(i);
        const auto start = Clock::now();
        const Rimefold::PcmBuffer clip = Rimefold::SynthesiseEffect(s);
        const double ms = MillisecondsSince(start);
        effectsMs += ms;
        // Save stands to the left of && so that it still runs after an earlier failure; one bad
        // file does not stop the rest, but ok stays false and the exit code becomes 1.
        ok = Save(clip, out / (std::string(Rimefold::SfxName(s)) + ".wav"), ms) && ok;
    }
    std::printf("all 21 effects synthesised in %.2f ms\n", effectsMs);

    for (const Rimefold::MusicTrack track : {Rimefold::MusicTrack::Menu, Rimefold::MusicTrack::Game}) {
        const auto start = Clock::now();
        const Rimefold::PcmBuffer clip = Rimefold::SynthesiseMusic(track);
        const double ms = MillisecondsSince(start);
        ok = Save(clip, out / (std::string(Rimefold::MusicTrackName(track)) + ".wav"), ms) && ok;
    }
    return ok ? 0 : 1;
}
