#include "app/rimefold/program_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Rimefold {
namespace {

constexpr int MaxWindowSide = 8192;

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// "W" "x" "H", both 1..8192.
bool ParseWindow(std::string_view text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w >= 1 && h >= 1 &&
           w <= MaxWindowSide && h <= MaxWindowSide;
}

bool ParseInsets(std::string_view text, int (&v)[4]) {
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',');
        if ((i < 3) == (comma == std::string_view::npos)) return false;
        if (!ParseInt(text.substr(0, comma), v[i]) || v[i] < 0) return false;
        text = i < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    return true;
}

bool ParseSeconds(std::string_view text, float& out) {
    const std::string copy(text);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0 || v > 3600) return false;
    out = v;
    return true;
}

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string_view>& args, std::string& error) {
    ProgramOptions o;
    bool afterGiven = false;
    bool safeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        if (const size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) return args[++i];
            error = std::string(name) + " needs a value";
            return std::nullopt;
        };
        const auto flag = [&](bool& target) {
            if (inlineValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return std::nullopt;
        } else if (name == "--version") {
            if (!flag(o.version)) return std::nullopt;
        } else if (name == "--gallery") {
            if (!flag(o.gallery)) return std::nullopt;
        } else if (name == "--engine-demo") {
            if (!flag(o.engineDemo)) return std::nullopt;
        } else if (name == "--autoplay") {
            if (!flag(o.autoplay)) return std::nullopt;
        } else if (name == "--level") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (!ParseInt(*v, o.level) || o.level < 1) {
                error = "--level expects a level number from 1, got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
        } else if (name == "--data-dir" || name == "--resources" || name == "--screenshot") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = std::string(name) + " needs a non-empty value";
                return std::nullopt;
            }
            (name == "--data-dir" ? o.dataDir : name == "--resources" ? o.resourcesDir : o.screenshotPath) = std::string(*v);
        } else if (name == "--show") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (std::find(ShowNames.begin(), ShowNames.end(), *v) == ShowNames.end()) {
                error = "--show does not know \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
            o.show = std::string(*v);
        } else if (name == "--window") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (!ParseWindow(*v, o.windowWidth, o.windowHeight)) {
                error = "--window expects WIDTHxHEIGHT between 1 and 8192, got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
        } else if (name == "--safe-area") {
            const auto v = value();
            if (!v) return std::nullopt;
            int insets[4] = {};
            if (!ParseInsets(*v, insets)) {
                error = "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in pixels (non-negative), got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
            o.safeLeft = insets[0];
            o.safeTop = insets[1];
            o.safeRight = insets[2];
            o.safeBottom = insets[3];
            safeGiven = true;
        } else if (name == "--after") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (!ParseSeconds(*v, o.afterSeconds)) {
                error = "--after expects seconds between 0 and 3600, got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
            afterGiven = true;
        } else if (name == "--frames") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (!ParseInt(*v, o.frames) || o.frames < 1) {
                error = "--frames expects a positive whole number, got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + std::string(args[i]) + "\"";
            return std::nullopt;
        }
    }
    if (afterGiven && o.screenshotPath.empty()) {
        error = "--after only goes with --screenshot";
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
    if (safeGiven && (o.safeLeft + o.safeRight >= o.windowWidth || o.safeTop + o.safeBottom >= o.windowHeight)) {
        error = "--safe-area leaves no room inside the window";
        return std::nullopt;
    }
    return o;
}

std::string ProgramUsage() {
    return "usage: rimefold [options]\n"
           "  --data-dir DIR          keep the player's save in DIR\n"
           "  --resources DIR         load the game's resources from DIR\n"
           "  --window WxH            window size in points (default 540x960)\n"
           "  --safe-area L,T,R,B     simulate safe-area insets, in pixels\n"
           "  --screenshot FILE       run without a window and save a PNG of the screen\n"
           "  --after SECONDS         with --screenshot: how long to run first (default 0)\n"
           "  --frames N              run N frames without a window, then exit\n"
           "  --gallery               show the interface gallery\n"
           "  --engine-demo           show the engine's test bed (images, text, a button, turning sprites)\n"
           "  --show NAME             open a screen or popup with sample content once home shows:\n"
           "                          home, loading, level-won, level-lost, classic, new-best,\n"
           "                          reward, second-chance, save-reset, toast\n"
           "  --level N               open level N once the home screen shows\n"
           "  --autoplay              let the bot play Classic games through the interface\n"
           "  --help                  show this text\n"
           "  --version               show the version\n";
}

}  // namespace Rimefold
