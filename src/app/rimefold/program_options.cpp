/*
 * Turns the command line into a ProgramOptions, or into a one-line reason why it cannot be used.
 * Describe is the single table of options: parsing and the usage text both build a new CLI::App
 * and pass it through Describe, so the help lists the same options that parsing accepts. Each
 * value option has a callback that checks its text and writes into the ProgramOptions bound by
 * reference. Rules that involve two options wait until ParseProgramOptions has every value in
 * place.
 */
#include "app/rimefold/program_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/command_line/code_problem_text.h"
#include "app/command_line/command_line.h"
#include "core/game_code.h"

namespace Rimefold {
namespace {

// The refusal text for --window spells this limit out, so the two have to change together.
constexpr int MaxWindowSide = 8192;

// Succeeds only if the number takes up the whole text: "12x" stops at the x and fails, although
// `out` already holds 12 by then. A minus sign is read, but a plus sign or a leading space is not.
// A number too large for int fails and leaves `out` as it was. Range checks are left to the
// callers.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// "W" "x" "H", both 1..8192.
bool ParseWindow(std::string_view text, int& w, int& h) {
    // Only the first x splits the text, so in "540x960x2" the height part is "960x2" and ParseInt
    // turns it down.
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w >= 1 && h >= 1 &&
           w <= MaxWindowSide && h <= MaxWindowSide;
}

// Cuts one number off the front of `text` per round and fails on the first bad one, which can
// leave `v` partly filled. "0,47,0,34" gives 0, 47, 0 and 34.
bool ParseInsets(std::string_view text, int (&v)[4]) {
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',');
        // The first three numbers need a comma after them and the fourth must have none. "1,2,3"
        // fails at i = 2, where the comma is missing, and "1,2,3,4,5" fails at i = 3, where one is
        // left over.
        if ((i < 3) == (comma == std::string_view::npos)) return false;
        // In the last round `comma` is npos, so substr takes all that remains. An empty field, as
        // in "1,,3,4", fails inside ParseInt.
        if (!ParseInt(text.substr(0, comma), v[i]) || v[i] < 0) return false;
        text = i < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    return true;
}

bool ParseSeconds(std::string_view text, float& out) {
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    // Empty text needs its own test, because `end` would then equal the end of the copy and look
    // like a full match. strtof also reads "inf" and "nan", which the finite test turns down.
    // `out` is written only after all tests pass.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0 || v > 3600) return false;
    out = v;
    return true;
}

// Binds every option of the program to `o`; each value is checked as it is read.
void Describe(CLI::App& app, ProgramOptions& o) {
    CommandLine::Prepare(app);
    // The callback keeps a reference to `target` and a copy of the `name` pointer. The options
    // object must therefore outlive the parse, and `name` must be a string that lasts, such as the
    // literals used here.
    const auto text = [&app](const char* name, std::string& target, const char* help, const char* shown) {
        CommandLine::AddValue(app, name, shown, help, [name, &target](const std::string& v) {
            if (v.empty()) CommandLine::Refuse(std::string(name) + " needs a non-empty value");
            target = v;
        });
    };
    text("--data-dir", o.dataDir, "keep the player's save in DIR", "DIR");
    text("--resources", o.resourcesDir, "load the game's resources from DIR", "DIR");
    CommandLine::AddValue(
        app, "--window", "WxH", "window size in points (default 540x960)", [&o](const std::string& v) {
            if (!ParseWindow(v, o.windowWidth, o.windowHeight))
                CommandLine::Refuse("--window expects WIDTHxHEIGHT between 1 and 8192, got \"" + v + "\"");
        });
    CommandLine::AddValue(
        app, "--safe-area", "L,T,R,B", "simulate safe-area insets, in pixels", [&o](const std::string& v) {
            // Read into a local array first, so that the four fields change only after the whole
            // value has proved good.
            int insets[4] = {};
            if (!ParseInsets(v, insets))
                CommandLine::Refuse("--safe-area expects LEFT,TOP,RIGHT,BOTTOM in pixels (non-negative), got \"" + v +
                                    "\"");
            o.safeLeft = insets[0];
            o.safeTop = insets[1];
            o.safeRight = insets[2];
            o.safeBottom = insets[3];
        });
    text("--screenshot", o.screenshotPath, "run without a window and save a PNG of the screen", "FILE");
    CommandLine::AddValue(app, "--after", "SECONDS", "with --screenshot: how long to run first (default 0)",
                          [&o](const std::string& v) {
                              if (!ParseSeconds(v, o.afterSeconds))
                                  CommandLine::Refuse("--after expects seconds between 0 and 3600, got \"" + v + "\"");
                          });
    CommandLine::AddValue(app, "--frames", "N", "run N frames without a window, then exit", [&o](const std::string& v) {
        // 0 is the field's value for "not given", so it cannot also be accepted as a count;
        // --level below works the same way.
        if (!ParseInt(v, o.frames) || o.frames < 1)
            CommandLine::Refuse("--frames expects a positive whole number, got \"" + v + "\"");
    });
    app.add_flag("--gallery", o.gallery, "show the interface gallery");
    app.add_flag("--engine-demo", o.engineDemo, "show the engine's test bed (images, text, a button, turning sprites)");
    CommandLine::AddValue(app, "--show", "NAME",
                          "open a screen or popup with sample content once home shows:\n"
                          "home, loading, level-won, level-lost, classic, new-best,\n"
                          "reward, second-chance, save-reset, save-restored, toast,\n"
                          "settings, help-1 ... help-9 (a page of the help), map,\n"
                          "interstitial, rewarded (placeholder ads), daily, shop,\n"
                          "themes, statistics, challenge (today's daily challenge),\n"
                          "challenge-result, board and board-settings (a sample board\n"
                          "without --board)",
                          [&o](const std::string& v) {
                              // The match is exact and case-sensitive. A name added to ShowNames
                              // is accepted here at once, but the help text above and the preview
                              // that opens it are separate lists.
                              if (std::find(ShowNames.begin(), ShowNames.end(), v) == ShowNames.end())
                                  CommandLine::Refuse("--show does not know \"" + v + "\"");
                              o.show = v;
                          });
    CommandLine::AddValue(app, "--level", "N", "open level N once the home screen shows", [&o](const std::string& v) {
        if (!ParseInt(v, o.level) || o.level < 1)
            CommandLine::Refuse("--level expects a level number from 1, got \"" + v + "\"");
    });
    CommandLine::AddValue(
        app, "--replay", "CODE",
        "replay a shared game code on the board once the home screen shows\n"
        "(a code without moves starts a game on its deal)",
        [&o](const std::string& v) {
            // Decoded here only to report a bad code at the command line; what is kept is the
            // code's text, not the decoded game.
            const Core::DecodedGame decoded = Core::DecodeGameCode(v);
            if (!decoded.game)
                CommandLine::Refuse("--replay: " + std::string(CommandLine::CodeProblemText(decoded.problem)));
            o.replayCode = v;
        });
    CommandLine::AddValue(
        app, "--board", "ADDRESS",
        "the daily board's address (http://127.0.0.1:8787 for scripts/run board),\n"
        "in place of the configuration's boardAddress",
        [&o](const std::string& v) {
            // rfind with position 0 can match only at the very start, so this is a prefix test. It
            // looks at the scheme alone, in lower case.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                CommandLine::Refuse("--board expects an http:// or https:// address, got \"" + v + "\"");
            o.board = v;
        });
    app.add_flag("--autoplay", o.autoplay, "let the bot play Classic games through the interface");
    text("--frame-log", o.frameLog, "write each frame's time and what it did to FILE (tab-separated)", "FILE");
}

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string_view>& args, std::string& error) {
    ProgramOptions o;
    CLI::App app("", "rimefold");
    Describe(app, o);
    // Help and Version return before the checks on pairs of options, so a clash between other
    // options is not reported for them.
    switch (CommandLine::Parse(app, args, error)) {
        case CommandLine::Parsed::Wrong: return std::nullopt;
        case CommandLine::Parsed::Help: o.help = true; return o;
        case CommandLine::Parsed::Version: o.version = true; return o;
        case CommandLine::Parsed::Run: break;
    }
    // Asks the parser whether the option was given, since an explicit "--after 0" leaves the same
    // value as the default.
    if (app.count("--after") > 0 && o.screenshotPath.empty()) {
        error = "--after only goes with --screenshot";
        return std::nullopt;
    }
    // Comes before the next check, so --replay, --autoplay and --level together are reported as a
    // --replay clash.
    if ((o.autoplay || o.level > 0) && !o.replayCode.empty()) {
        error = "--replay opens its own game and cannot go with --autoplay or --level";
        return std::nullopt;
    }
    if (o.autoplay && o.level > 0) {
        error = "--autoplay plays Classic games and cannot open a --level";
        return std::nullopt;
    }
    if (!o.screenshotPath.empty() && o.frames > 0) {
        error = "--screenshot and --frames cannot be used together";
        return std::nullopt;
    }
    // Waits until both options are read, because --safe-area may come before --window. Equality is
    // refused too: left 270 and right 270 use up all of the default width of 540.
    if (app.count("--safe-area") > 0 &&
        (o.safeLeft + o.safeRight >= o.windowWidth || o.safeTop + o.safeBottom >= o.windowHeight)) {
        error = "--safe-area leaves no room inside the window";
        return std::nullopt;
    }
    return o;
}

std::string ProgramUsage() {
    // Describe needs an object to bind to; nothing is parsed into this one.
    ProgramOptions o;
    CLI::App app("", "rimefold");
    Describe(app, o);
    return app.help();
}

}  // namespace Rimefold
