// rimefold-sounds: renders every synthesised clip of the game to a 16-bit WAV
// file, and prints how long each one took to make; or (--store) makes them
// once, as the game keeps them, for the build to ship beside the game.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line/command_line.h"
#include "audio/sound_bank.h"
#include "ui/sfx.h"
#include "audio/synth/effect_synth.h"
#include "audio/synth/mastering.h"
#include "audio/synth/music_synth.h"
#include "wav_file.h"

namespace {

constexpr const char* Purpose =
    "Renders the game's 21 sound effects and its two music loops as 16-bit WAV files into DIR\n"
    "(created when missing) and prints each clip's length, peak, loudness and synthesis time;\n"
    "with --store, keeps them in DIR/music as the game keeps them in its data folder instead.";

constexpr const char* Program = "rimefold-sounds";

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during synthesis cannot distort the result.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Converts a linear amplitude, where 1.0 is 0 dB and 0.5 about -6.02 dB. The floor of 1e-9 makes
// silence print as -180 dB instead of minus infinity.
double Decibels(float level) { return 20.0 * std::log10(std::max(level, 1e-9f)); }

// Writes the clip first and prints its line only when that worked, so every line on stdout stands
// for a file on disk. The milliseconds come from the caller and cover synthesis alone.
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

// The clips as the game keeps them: what a build ships so that no start makes them.
int Store(const std::filesystem::path& folder) {
    // The bank gets the folder and does the making and keeping; this function only asks it
    // afterwards how each clip ended up.
    Rimefold::SoundBank bank(Rimefold::SynthesisMode::Thread, folder);
    bank.CollectAll();
    // Mapped: made and kept in the folder (a clip that could not be kept is held in memory).
    const auto kept = [](const Rimefold::AudioClip* clip) { return clip != nullptr && clip->Mapped(); };
    bool whole = kept(bank.Music(Rimefold::MusicTrack::Menu)) && kept(bank.Music(Rimefold::MusicTrack::Game));
    // Once one clip is missing, the && skips the remaining queries, because the result is already
    // settled. That is why the message below names the folder and not a clip.
    for (int32_t i = 0; i < Rimefold::SfxCount; ++i) whole = whole && kept(bank.Effect(static_cast<Rimefold::Sfx>(i)));
    if (!whole) std::fprintf(stderr, "rimefold-sounds: not every clip could be made and kept in %s\n", folder.c_str());
    return whole ? 0 : 1;
}

// Parses the arguments, then either hands over to Store or renders each effect and both music
// loops into WAV files. Returns 0 when everything was written and 1 when any clip failed; wrong
// usage returns whatever Misuse gives.
int Run(int argc, char** argv) {
    std::string out;
    std::string store;
    CLI::App app(Purpose, Program);
    Rimefold::CommandLine::Prepare(app);
    Rimefold::CommandLine::AddValue(app, "--out", "DIR", "folder for the WAV files",
                                    [&out](const std::string& v) { out = v; });
    Rimefold::CommandLine::AddValue(app, "--store", "DIR", "keep the clips in DIR/music as the game does",
                                    [&store](const std::string& v) { store = v; });
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string wrong;
    switch (Rimefold::CommandLine::Parse(app, args, wrong)) {
        case Rimefold::CommandLine::Parsed::Help: std::fputs(app.help().c_str(), stdout); return 0;
        case Rimefold::CommandLine::Parsed::Version: Rimefold::CommandLine::PrintVersion(Program); return 0;
        case Rimefold::CommandLine::Parsed::Wrong: return Rimefold::CommandLine::Misuse(Program, wrong);
        case Rimefold::CommandLine::Parsed::Run: break;
    }
    // With both options given, --store wins and no WAV file is written.
    if (!store.empty()) return Store(store);
    if (out.empty()) return Rimefold::CommandLine::Misuse(Program, "--out DIR or --store DIR is required");

    std::error_code error;
    // The error_code form reports failure through error instead of throwing, and a folder that
    // already exists is no error. The is_directory test then makes sure that the path really is a
    // folder before any clip is made.
    std::filesystem::create_directories(out, error);
    if (error || !std::filesystem::is_directory(out))
        return Rimefold::CommandLine::Misuse(Program, "cannot create the folder " + out);

    bool ok = true;
    double effectsMs = 0;
    for (int32_t i = 0; i < Rimefold::SfxCount; ++i) {
        const auto s = static_cast<Rimefold::Sfx>(i);
        const auto start = Clock::now();
        const Rimefold::PcmBuffer clip = Rimefold::SynthesiseEffect(s);
        // Taken before Save, so neither writing the file nor measuring its levels counts as
        // synthesis time.
        const double ms = MillisecondsSince(start);
        effectsMs += ms;
        // Save stands left of the && so that it runs even after an earlier failure: one unwritable
        // file does not stop the others, yet ok stays false to the end. With the operands swapped,
        // the first failure would skip every later clip.
        ok = Save(clip, std::filesystem::path(out) / (std::string(Rimefold::SfxName(s)) + ".wav"), ms) && ok;
    }
    std::printf("all 21 effects synthesised in %.2f ms\n", effectsMs);

    // Music times appear only on their own lines, as the total above is already printed and covers
    // effects alone.
    for (const Rimefold::MusicTrack track : {Rimefold::MusicTrack::Menu, Rimefold::MusicTrack::Game}) {
        const auto start = Clock::now();
        const Rimefold::PcmBuffer clip = Rimefold::SynthesiseMusic(track);
        const double ms = MillisecondsSince(start);
        ok = Save(clip, std::filesystem::path(out) / (std::string(Rimefold::MusicTrackName(track)) + ".wav"), ms) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Exceptions from anywhere in the run, such as a failed allocation or a filesystem error,
        // end here with status 1, the same as a clip that could not be saved.
        return Run(argc, argv);
    } catch (const std::exception& e) {  // a run that cannot go on says why rather than aborting
        std::fprintf(stderr, "%s: %s\n", Program, e.what());
        return 1;
    }
}
