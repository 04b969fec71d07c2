// The `rimefold` program's command line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rimefold {

// What --show can open (a developer's aid for screenshots).
inline constexpr std::array<std::string_view, 32> ShowNames = {
    "home",          "loading",          "level-won",     "level-lost",    "classic",  "new-best", "reward",
    "second-chance", "save-reset",       "save-restored", "toast",         "settings", "help-1",   "help-2",
    "help-3",        "help-4",           "help-5",        "help-6",        "help-7",   "help-8",   "help-9",
    "map",           "interstitial",     "rewarded",      "daily",         "shop",     "themes",   "statistics",
    "challenge",     "challenge-result", "board",         "board-settings"};

struct ProgramOptions {
    std::string dataDir;       // where the player's save lives; empty: the platform's default folder
    std::string resourcesDir;  // empty: next to the executable, else the source tree's resources
    int windowWidth = 540;
    int windowHeight = 960;
    int safeLeft = 0;  // simulated safe-area insets, pixels
    int safeTop = 0;
    int safeRight = 0;
    int safeBottom = 0;
    std::string screenshotPath;  // set: run headless, save a PNG after `afterSeconds`, exit
    float afterSeconds = 0.0f;
    int frames = 0;  // > 0: run headless for this many frames, then exit
    bool gallery = false;  // show the interface gallery instead of the game
    bool engineDemo = false;  // show the engine's own test bed instead of the game
    std::string show;      // one of ShowNames: opened once the home screen is up; empty: none
    int level = 0;         // > 0: this level opens once the home screen is up
    std::string replayCode;  // a game code that reads: replayed (or its deal played) once home is up
    std::string board;       // set: the daily board's address, over the configuration's
    bool autoplay = false; // the bot plays Classic games through the interface
    std::string frameLog;  // set: each frame's time and work are written here
    bool help = false;
    bool version = false;

    bool Headless() const { return !screenshotPath.empty() || frames > 0; }
};

// Nothing, with a one-line reason in `error`, for an unknown option, a missing
// or malformed value, or options that do not go together. Accepts
// "--name value" and "--name=value". `args` excludes the program name.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string_view>& args, std::string& error);

std::string ProgramUsage();

}  // namespace Rimefold
