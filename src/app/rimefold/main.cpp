// rimefold: the game in a window, or headless for screenshots and soak runs.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line/command_line.h"
#include "app/rimefold/injected_input.h"
#include "app/rimefold/program_options.h"
#include "app/rimefold/program_scene.h"
#include "backends/headless/headless_app.h"
#include "backends/sdl/sdl_backend.h"
#include "config/game_config.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "platform/heap_policy.h"
#include "platform/log.h"
#include "platform/resource_folder.h"

namespace {

using namespace Rimefold;

// --resources when given; else resources/ beside the executable; else the source tree's,
// which `fallback` reports for the log once the arguments have all been accepted.
bool ChooseResources(const ProgramOptions& options, bool& fallback) {
    // Passed to is_directory so that a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code error;
    if (!options.resourcesDir.empty()) {
        if (!std::filesystem::is_directory(options.resourcesDir, error)) {
            CommandLine::Misuse("rimefold", "--resources: \"" + options.resourcesDir + "\" is not a folder");
            return false;
        }
        // A folder given by hand is used or refused, never replaced by the fallback.
        Resources::SetRoot(options.resourcesDir);
        return true;
    }
    if (!std::filesystem::is_directory(ResourceFolder::Get(), error)) {
        fallback = true;
        Resources::SetRoot(RIMEFOLD_RESOURCES_FALLBACK);
    }
    return true;
}

// --level names one of the configured levels; read once the resources are chosen.
bool CheckLevel(const ProgramOptions& options) {
    // Zero or less means no level was asked for, and the configuration is not read here.
    if (options.level <= 0) return true;
    const int count = GameConfig::I().LevelCount();
    if (options.level <= count) return true;
    CommandLine::Misuse("rimefold", "--level " + std::to_string(options.level) + " does not exist: there are " +
                                        std::to_string(count) + " levels (1 to " + std::to_string(count) + ")");
    return false;
}

// Shared by the window and by headless runs that take a screenshot.
std::filesystem::path PictureCacheFolder(const ProgramOptions& options) { return ProgramDataFolder(options) / "pictures"; }

int RunHeadless(const ProgramOptions& options) {
    HeadlessApp app(options.windowWidth, options.windowHeight);
    // The rectangle is left, bottom, width, height, measured from the bottom edge. A 540 by 960
    // window with insets of 40 at the top and 20 at the bottom gives 0, 20, 540, 900.
    const Rect safe{static_cast<float>(options.safeLeft), static_cast<float>(options.safeBottom),
                    static_cast<float>(options.windowWidth - options.safeLeft - options.safeRight),
                    static_cast<float>(options.windowHeight - options.safeTop - options.safeBottom)};
    app.Backend().SetScreen(options.windowWidth, options.windowHeight, safe);
    // Without a screenshot to save, drawing is not enabled and the picture cache is not set up.
    if (!options.screenshotPath.empty()) {
        app.Backend().EnableDrawing();
        app.Backend().UsePictureCache(PictureCacheFolder(options));
    }
    HeadlessBackend& backend = app.Backend();
    // The backend takes queued events itself, so no InjectedInput is needed here. The reference in
    // the lambda stays valid as long as app, which outlives the run.
    BuildProgramScene(app.GetScene(), options, [&backend](const InputEvent& e) { backend.Queue(e); });
    // A frame count takes precedence over afterSeconds, and a request to quit ends the loop early.
    if (options.frames > 0) {
        for (int i = 0; i < options.frames && !Application::QuitRequested(); ++i) app.Step();
    } else {
        app.RunFor(options.afterSeconds);
    }
    // Done with or without a screenshot; app still holds the backend, from which the picture is
    // saved afterwards.
    app.GetEngine().Shutdown();
    if (options.screenshotPath.empty()) return 0;
    if (!app.Backend().SavePng(options.screenshotPath)) {
        std::fprintf(stderr, "rimefold: could not write %s\n", options.screenshotPath.c_str());
        return 1;
    }
    return 0;
}

int RunWindow(const ProgramOptions& options) {
    SdlWindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.safeInsets = {options.safeLeft, options.safeTop, options.safeRight, options.safeBottom};
    SdlBackend backend(settings);
    // A backend that did not start ends the program with status 1 before an engine is built on it.
    if (!backend.Ok()) return 1;
    backend.UsePictureCache(PictureCacheFolder(options));
    // The order of these declarations matters: input refers to backend and engine is built on
    // input, and since locals are destroyed in reverse, each one outlives its user.
    InjectedInput input(backend);
    Engine engine(input);
    BuildProgramScene(engine.GetScene(), options, [&input](const InputEvent& e) { input.Queue(e); });
    engine.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first, ahead of the allocations main makes itself.
    ReturnBigBlocksWhenFreed();
    // The views point into argv, which lasts for the whole of main.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<ProgramOptions> options = ParseProgramOptions(args, error);
    if (!options) {
        return CommandLine::Misuse("rimefold", error);
    }
    // Help and version are answered before resources are looked for, so they work without a
    // resources folder.
    if (options->help) {
        std::fputs(ProgramUsage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        CommandLine::PrintVersion("rimefold");
        return 0;
    }
    bool fallback = false;
    // The order counts: CheckLevel reads the configuration, which needs the resources root, and it
    // is skipped when ChooseResources fails. Both print their own message, so only the status is
    // left to return.
    if (!ChooseResources(*options, fallback) || !CheckLevel(*options)) return 2;
    if (!options->board.empty()) {
        // The current configuration is copied, changed in one field and put back as a whole,
        // before either run builds its scene.
        GameConfig config = GameConfig::I();
        config.boardAddress = options->board;
        GameConfig::Use(std::move(config));
    }
    // Logged only now, so a refused command line prints its error without this note.
    if (fallback)
        Log::Info(std::string("[Engine] no resources beside the program; using ") + RIMEFOLD_RESOURCES_FALLBACK);
    return options->Headless() ? RunHeadless(*options) : RunWindow(*options);
}
