// rimefold-startup: the game's start-up, smoothness and memory as a player on a
// phone would meet them, measured in one run (pin it to one core: `scripts/bench startup`).
//
// The real interface scene runs on the headless backend in real time, paced to
// 60 frames a second like the game's own loop, with every picture rasterised
// and every text rendered as on a phone (only the filling of pixels, a GPU's
// work there, is left out). The sound bank synthesises as in the game and the
// mixer is pulled as the audio device would. The run goes through the loading
// screen and the home screen, then (the tour) every backdrop and skin, two
// language changes, every popup and the start of a Classic game, then lets the
// bot play. It prints the times to the first frame and to an interactive home
// screen, when the music was heard, the longest frames with what they were
// doing, and resident memory. Run the bot's play apart (--no-tour) to see the
// memory of play alone.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/command_line/command_line.h"
#include "audio/sound_bank.h"
#include "backends/headless/headless_backend.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/audio_mixer.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/frame_log.h"
#include "engine/group.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "game/autoplay.h"
#include "game/game_controller.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "platform/heap_policy.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "screens/home_screen.h"
#include "ui/themes.h"
#include "ui/tween_runner.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup.h"

namespace {

using namespace Rimefold;
using Clock = std::chrono::steady_clock;

const Clock::time_point programStart = Clock::now();

constexpr double FrameBudgetMs = 33.0;
constexpr double FrameSeconds = 1.0 / 60.0;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Resident memory now and at its highest, in MB, from the kernel's own count.
struct Memory {
    double residentMb = 0;
    double peakMb = 0;
};

Memory ReadMemory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const auto kb = [&line] { return std::strtod(line.c_str() + line.find(':') + 1, nullptr) / 1024.0; };
        if (line.rfind("VmRSS:", 0) == 0) m.residentMb = kb();
        if (line.rfind("VmHWM:", 0) == 0) m.peakMb = kb();
    }
    return m;
}

struct LongFrame {
    double atSeconds = 0;
    double tookMs = 0;
    std::string doing;
};

// The figures of one stretch of the run.
struct Stretch {
    std::string name;
    int64_t frames = 0;
    double longestMs = 0;
    std::string longestDoing;
    std::vector<LongFrame> over;  // frames over the budget
    std::vector<double> residentMb;
    double peakMb = 0;
    std::string peakDoing;  // the frame in this stretch that last raised the process's peak: when, and what it did

    double SteadyMb() const {
        // The second half: start-up work is done, whatever still grows shows here.
        if (residentMb.empty()) return 0;
        std::vector<double> late(residentMb.begin() + static_cast<std::ptrdiff_t>(residentMb.size() / 2), residentMb.end());
        std::sort(late.begin(), late.end());
        return late[late.size() / 2];
    }
};

// Does the tour's next step inside a frame, as a tap would in the game, so that
// the step's own work counts in that frame's time.
class TourStep : public Behaviour {
public:
    std::function<void()> next;

    void OnUpdate() override {
        if (next) std::exchange(next, {})();
    }
};

struct Options {
    double autoplaySeconds = 60;
    bool tour = true;
    int width = 1080;
    int height = 1920;
    std::string frameLog;
    std::filesystem::path dataFolder;  // empty: a fresh one, removed at the end
};

class Run {
public:
    explicit Run(const Options& options) : options_(options), backend_(options.width, options.height) {}

    int Go();

private:
    void Frame(const std::string& phase);
    void RunFor(double seconds, const std::string& phase, const std::function<bool()>& until = {});
    bool HomeInteractive() const;
    void Tour();
    // Runs `action` in the next frame, then frames for `seconds`.
    void StepThenRun(const std::function<void()>& action, double seconds, const std::string& phase);
    void Report(const Stretch& s) const;

    Options options_;
    HeadlessBackend backend_;
    std::unique_ptr<Engine> engine_;
    InterfaceScene scene_;
    TourStep* step_ = nullptr;
    Stretch* stretch_ = nullptr;
    Clock::time_point last_;
    Clock::time_point nextFrame_;
    std::vector<float> mixBuffer_;
    double mixDebt_ = 0;
    double firstFrameSeconds_ = -1;
    double musicHeardSeconds_ = -1;
    double processPeakMb_ = 0;
};

void Run::Frame(const std::string& phase) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    const auto began = Clock::now();
    engine_->Frame(dt);
    const double tookMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    if (firstFrameSeconds_ < 0) firstFrameSeconds_ = SecondsSince(programStart);

    // What the audio device would have pulled over this frame.
    mixDebt_ += dt * AudioClip::SampleRate;
    const auto frames = static_cast<size_t>(std::min(mixDebt_, 48000.0));
    mixDebt_ -= static_cast<double>(frames);
    mixBuffer_.resize(frames * 2);
    AudioMixer::Main().Mix(mixBuffer_.data(), frames);
    if (musicHeardSeconds_ < 0) {
        double sum = 0;
        for (float s : mixBuffer_) sum += static_cast<double>(s) * s;
        if (!mixBuffer_.empty() && std::sqrt(sum / static_cast<double>(mixBuffer_.size())) > 1e-3) {
            musicHeardSeconds_ = SecondsSince(programStart);
        }
    }

    Stretch& s = *stretch_;
    ++s.frames;
    std::string doing = phase + " | " + scene_.ui->Describe();
    if (FrameLog::IsOn() && !FrameLog::Last().notes.empty()) doing += " | " + FrameLog::Last().notes;
    if (tookMs > s.longestMs) {
        s.longestMs = tookMs;
        s.longestDoing = doing;
    }
    if (tookMs > FrameBudgetMs) s.over.push_back({SecondsSince(programStart), tookMs, doing});
    const Memory m = ReadMemory();
    s.residentMb.push_back(m.residentMb);
    if (m.peakMb > processPeakMb_) {
        processPeakMb_ = m.peakMb;
        char at[32];
        std::snprintf(at, sizeof at, "%.3f s  ", SecondsSince(programStart));
        s.peakDoing = at + doing;
    }
    s.peakMb = std::max(s.peakMb, m.peakMb);

    nextFrame_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
    const auto after = Clock::now();
    if (nextFrame_ < after) nextFrame_ = after;  // running late: do not race to catch up
    std::this_thread::sleep_until(nextFrame_);
}

void Run::RunFor(double seconds, const std::string& phase, const std::function<bool()>& until) {
    const auto start = Clock::now();
    while (SecondsSince(start) < seconds) {
        Frame(phase);
        if (until && until()) return;
    }
}

bool Run::HomeInteractive() const {
    const auto* controller = scene_.startup->GetComponent<GameController>();
    const UIScreen* current = scene_.ui->Current();
    return controller->Started() && dynamic_cast<const HomeScreen*>(current) != nullptr && current->group->interactable &&
           current->group->alpha >= 0.999f && scene_.ui->BlockCount() == 0;
}

void Run::Report(const Stretch& s) const {
    std::printf("%s.frames %lld\n", s.name.c_str(), static_cast<long long>(s.frames));
    std::printf("%s.longest_frame_ms %.1f\n", s.name.c_str(), s.longestMs);
    std::printf("%s.longest_frame_doing %s\n", s.name.c_str(), s.longestDoing.c_str());
    std::printf("%s.frames_over_33ms %zu\n", s.name.c_str(), s.over.size());
    std::printf("%s.peak_rss_mb %.1f\n", s.name.c_str(), s.peakMb);
    std::printf("%s.peak_doing %s\n", s.name.c_str(), s.peakDoing.empty() ? "(reached before)" : s.peakDoing.c_str());
    std::printf("%s.steady_rss_mb %.1f\n", s.name.c_str(), s.SteadyMb());
    if (!s.residentMb.empty()) std::printf("%s.last_rss_mb %.1f\n", s.name.c_str(), s.residentMb.back());
    for (const LongFrame& f : s.over) {
        std::printf("%s.over %7.3f s %6.1f ms  %s\n", s.name.c_str(), f.atSeconds, f.tookMs, f.doing.c_str());
    }
}

int Run::Go() {
    const bool fresh = options_.dataFolder.empty();
    const std::filesystem::path data =
        fresh ? std::filesystem::temp_directory_path() / ("rimefold_startup_" + std::to_string(::getpid())) : options_.dataFolder;
    if (fresh) std::filesystem::remove_all(data);
    Resources::SetRoot(RIMEFOLD_RESOURCES_DIR);
    FrameLog::Record();
    if (!options_.frameLog.empty()) FrameLog::WriteTo(options_.frameLog);

    Stretch start;
    start.name = "startup";
    stretch_ = &start;
    backend_.EnableDrawingWithoutPixels();
    // As the game's window does.
    backend_.UsePictureCache(data / "pictures");
    backend_.RasteriseInBackground(true);
    engine_ = std::make_unique<Engine>(backend_);
    PrefsStore store(data);
    store.WriteInBackground();
    SaveManager::UseStore(&store);
    scene_ = BuildInterfaceScene(engine_->GetScene(), std::make_unique<SoundBank>(DefaultSynthesisMode(), data));
    FrameLog::SetDescriber([ui = scene_.ui] { return ui->Describe(); });
    last_ = nextFrame_ = Clock::now();

    RunFor(10, "loading", [this] { return HomeInteractive(); });
    const double interactive = SecondsSince(programStart);
    RunFor(1.5, "home");
    Stretch tour;
    tour.name = "tour";
    if (options_.tour) {
        stretch_ = &tour;
        Tour();
    }

    Stretch play;
    play.name = "autoplay";
    stretch_ = &play;
    auto* bot = engine_->GetScene().CreateRoot("Autoplay")->AddComponent<Autoplay>();
    bot->send = [this](const InputEvent& e) { backend_.Queue(e); };
    bot->ui = scene_.ui;
    bot->game = scene_.ui->Screen<GameScreen>();
    bot->ads = scene_.adPlaceholder;  // as in the game: without it the first placeholder interstitial stops the bot for good
    bot->classicButton = scene_.ui->Screen<HomeScreen>()->classicButton->GetNode();
    RunFor(options_.autoplaySeconds, "autoplay");
    const int64_t gestures = bot->Gestures();

    engine_->Shutdown();
    TweenRunner::Shutdown();
    SaveManager::UseStore(nullptr);

    std::printf("resolution %dx%d\n", options_.width, options_.height);
    std::printf("first_frame_s %.3f\n", firstFrameSeconds_);
    std::printf("home_interactive_s %.3f\n", interactive);
    std::printf("music_heard_s %.3f\n", musicHeardSeconds_);
    Report(start);
    if (options_.tour) Report(tour);
    if (options_.autoplaySeconds > 0) {
        std::printf("autoplay.seconds %.0f\n", options_.autoplaySeconds);
        std::printf("autoplay.gestures %lld\n", static_cast<long long>(gestures));
        Report(play);
    }
    std::printf("process.peak_rss_mb %.1f\n", ReadMemory().peakMb);
    FrameLog::Stop();
    if (fresh) std::filesystem::remove_all(data);
    return 0;
}

void Run::StepThenRun(const std::function<void()>& action, double seconds, const std::string& phase) {
    step_->next = action;
    RunFor(seconds, phase);
}

void Run::Tour() {
    step_ = engine_->GetScene().CreateRoot("TourStep")->AddComponent<TourStep>();
    PlayerData* player = SaveManager::Data();
    for (const Backdrop& b : GameConfig::I().backdrops) {
        StepThenRun(
            [player, &b] {
                player->backdrop = b.id;
                Themes::NotifyChanged();
            },
            1.0, "theme " + b.id);
    }
    for (const BlockSkin& skin : GameConfig::I().skins) {
        StepThenRun(
            [player, &skin] {
                player->skin = skin.id;
                Themes::NotifyChanged();
            },
            0.5, "skin " + skin.id);
    }
    StepThenRun(
        [player] {
            player->backdrop = GameConfig::I().backdrops.front().id;
            player->skin = GameConfig::I().skins.front().id;
            Themes::NotifyChanged();
        },
        0.5, "theme back");
    for (const char* language : {"de", "ru", "en"}) {
        StepThenRun([language] { Loc::SetLanguage(language, true); }, 1.0, std::string("language ") + language);
    }
    for (UIPopup* popup : scene_.ui->popups) {
        const std::string name = popup->GetNode()->Name();
        StepThenRun([popup] { popup->Open(); }, 1.0, "open " + name);
        StepThenRun([popup] { popup->Close(); }, 0.6, "close " + name);
    }
    StepThenRun(
        [this] {
            scene_.ui->CloseAllPopups();
            scene_.ui->Screen<GameScreen>()->PlayClassic(false);
        },
        3.0, "classic game");
    StepThenRun([this] { scene_.ui->Show<HomeScreen>(); }, 1.0, "home again");
}

constexpr const char* Usage =
    "Usage: rimefold-startup [--no-tour] [--autoplay SECONDS] [--window WxH] [--frame-log FILE] [--data-dir DIR]\n"
    "Runs the game headless in real time from start-up through every popup and a bot's play,\n"
    "and prints start-up times, long frames and resident memory. Pin it to one core (taskset).\n"
    "  --no-tour           straight from the home screen to the bot's play\n"
    "  --autoplay SECONDS  how long the bot plays at the end (default 60)\n"
    "  --window WxH        screen size in pixels (default 1080x1920)\n"
    "  --frame-log FILE    also write every frame's time and work to FILE\n"
    "  --data-dir DIR      the player's data folder, kept afterwards: a second run starts as a\n"
    "                      player's second start does, with the stored pictures and music\n"
    "                      (default: a fresh folder, removed at the end)\n"
    "  --help              show this text\n"
    "  --version           show the version\n";

}  // namespace

int main(int argc, char** argv) {
    ReturnBigBlocksWhenFreed();
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            CommandLine::PrintVersion("rimefold-startup");
            return 0;
        }
        if (arg == "--no-tour") {
            options.tour = false;
            continue;
        }
        if (arg == "--autoplay" && hasValue) {
            options.autoplaySeconds = std::strtod(argv[++i], nullptr);
            if (!(options.autoplaySeconds >= 0 && options.autoplaySeconds <= 7200)) {
                return CommandLine::Misuse("rimefold-startup", "--autoplay expects 0 to 7200 seconds");
            }
            continue;
        }
        if (arg == "--window" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 1 ||
                options.height < 1 || options.width > 8192 || options.height > 8192) {
                return CommandLine::Misuse("rimefold-startup", "--window expects WIDTHxHEIGHT");
            }
            continue;
        }
        if (arg == "--data-dir" && hasValue) {
            options.dataFolder = argv[++i];
            continue;
        }
        if (arg == "--frame-log" && hasValue) {
            options.frameLog = argv[++i];
            continue;
        }
        return CommandLine::Misuse("rimefold-startup", "unknown or incomplete argument '" + std::string(arg) + "'");
    }
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    Run run(options);
    return run.Go();
}
