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
// bot play. A later start's tour first claims the daily reward it offers, as a
// player would. It prints the times to the first frame and to an interactive home
// screen, when the music was heard, the longest frames with what they were
// doing, resident memory, and the frames drawn and the CPU used in each
// stretch. Run the bot's play apart (--no-tour) to see the memory of play
// alone, and the CPU a start costs (start-up, 1.5 s of the home screen and the
// bot's first 10 s); --idle adds a resting game screen and home screen. The
// frames come from the game's own loop, which draws only while anything moves.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/command_line/command_line.h"
#include "audio/sound_bank.h"
#include "cpu_quota.h"
#include "backends/headless/headless_backend.h"
#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"
#include "engine/audio_mixer.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/frame_log.h"
#include "engine/frame_requests.h"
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
#include "screens/daily_reward_popup.h"
#include "screens/home_screen.h"
#include "ui/themes.h"
#include "ui/tween_runner.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup.h"

namespace {

using namespace Rimefold;
using Clock = std::chrono::steady_clock;

// Initialised before main() runs, so the times counted from it include argument parsing and all
// the setup in Go().
const Clock::time_point programStart = Clock::now();

constexpr double FrameBudgetMs = 33.0;
// What a start's CPU covers: start-up, then the home screen and the bot's first play.
constexpr double StartHomeSeconds = 1.5;
constexpr double StartPlaySeconds = 10.0;
// An idle stretch's settled part: after the idle motion has played and rested.
constexpr double SettleSeconds = FrameRequests::IdleMotionSeconds + 3.0;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// CPU seconds the process (every thread) has used.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Pulls the mixer from its own thread as an audio device does, in blocks of
// 1024 frames, whether or not frames are being drawn.
class AudioPull {
public:
    AudioPull() : thread_([this] { Pull(); }) {}
    ~AudioPull() {
        stop_ = true;
        thread_.join();
    }
    AudioPull(const AudioPull&) = delete;
    AudioPull& operator=(const AudioPull&) = delete;

    // Seconds from the program's start until the first block that was not silent, or -1.
    double HeardSeconds() const { return heard_; }

private:
    void Pull() {
        constexpr size_t Block = 1024;
        std::vector<float> buffer(Block * 2);
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(Block) / AudioClip::SampleRate));
        auto next = Clock::now();
        while (!stop_) {
            AudioMixer::Main().Mix(buffer.data(), Block);
            if (heard_ < 0) {
                double sum = 0;
                for (float s : buffer) sum += static_cast<double>(s) * s;
                if (std::sqrt(sum / static_cast<double>(buffer.size())) > 1e-3) heard_ = SecondsSince(programStart);
            }
            next += period;
            std::this_thread::sleep_until(next);
        }
    }

    std::atomic<bool> stop_ = false;
    std::atomic<double> heard_ = -1;
    std::thread thread_;  // last: started once everything above exists
};

// Resident memory now and at its highest, in MB, from the kernel's own count.
struct Memory {
    double residentMb = 0;
    double peakMb = 0;
};

// Read every frame, so as cheaply as the kernel allows (what it costs counts in
// the process's CPU): resident pages from a kept statm, the peak from getrusage.
Memory ReadMemory() {
    static const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const double pageMb = static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    Memory m;
    char text[128] = {};
    if (statm >= 0 && ::pread(statm, text, sizeof text - 1, 0) > 0) {
        unsigned long size = 0, resident = 0;
        if (std::sscanf(text, "%lu %lu", &size, &resident) == 2) m.residentMb = static_cast<double>(resident) * pageMb;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return m;
}

// `atSeconds` counts from programStart and is taken after the frame's work and its audio mixing,
// so it marks the end of the frame, not its beginning.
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
    double seconds = 0;
    double cpuSeconds = 0;
    // An idle stretch: frames and CPU once it has settled.
    bool idle = false;
    int64_t settledFrames = 0;
    double settledSeconds = 0;
    double settledCpuSeconds = 0;

    double SteadyMb() const {
        // The second half: start-up work is done, whatever still grows shows here.
        if (residentMb.empty()) return 0;
        // Works on a copy, because sorting residentMb itself would lose its time order. The result
        // is the median of the later half: of 5 samples the first 2 are skipped and the middle of
        // the other 3 is returned; with an even number left it is the upper of the two middle
        // ones.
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

    // The step is done in the next frame, as a tap would be.
    void Take(std::function<void()> step) {
        next = std::move(step);
        FrameRequests::Wake();
    }

    void OnUpdate() override {
        if (next) std::exchange(next, {})();
    }
};

struct Options {
    double autoplaySeconds = 60;
    double idleSeconds = 0;  // each idle stretch; 0: none
    bool tour = true;
    int width = 1080;
    int height = 1920;
    std::string frameLog;
    std::filesystem::path dataFolder;  // empty: a fresh one, removed at the end
    bool thirdOfACore = false;
};

class Run {
public:
    explicit Run(const Options& options) : options_(options), backend_(options.width, options.height) {}

    int Go();

private:
    void Frame(const std::string& phase);
    void RunFor(double seconds, const std::string& phase, const std::function<bool()>& until = {});
    // Runs the stretch `name` for `seconds` with nobody touching the screen.
    void Idle(Stretch& s, const std::function<void()>& show, const std::string& phase);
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
    std::unique_ptr<AudioPull> audio_;
    double firstFrameSeconds_ = -1;
    double processPeakMb_ = 0;
    bool claimedDailyReward_ = false;
};

void Run::Frame(const std::string& phase) {
    engine_->RunNextFrame();
    const double tookMs = FrameLog::Last().tookMs;
    if (firstFrameSeconds_ < 0) firstFrameSeconds_ = SecondsSince(programStart);

    Stretch& s = *stretch_;
    ++s.frames;
    const Memory m = ReadMemory();
    s.residentMb.push_back(m.residentMb);
    s.peakMb = std::max(s.peakMb, m.peakMb);
    // Worded only for the frames that are reported: wording every frame would cost more than many frames.
    if (tookMs <= s.longestMs && tookMs <= FrameBudgetMs && m.peakMb <= processPeakMb_) return;
    std::string doing = phase + " | " + scene_.ui->Describe();
    if (FrameLog::IsOn() && !FrameLog::Last().notes.empty()) doing += " | " + FrameLog::Last().notes;
    if (tookMs > s.longestMs) {
        s.longestMs = tookMs;
        s.longestDoing = doing;
    }
    if (tookMs > FrameBudgetMs) s.over.push_back({SecondsSince(programStart), tookMs, doing});
    if (m.peakMb > processPeakMb_) {
        processPeakMb_ = m.peakMb;
        char at[32];
        std::snprintf(at, sizeof at, "%.3f s  ", SecondsSince(programStart));
        s.peakDoing = at + doing;
    }
}

void Run::RunFor(double seconds, const std::string& phase, const std::function<bool()>& until) {
    const auto start = Clock::now();
    const double cpuBefore = CpuSeconds();
    for (double done = 0; done < seconds; done = SecondsSince(start)) {
        // Like a timer the game set: a resting loop still ends the stretch on time.
        FrameRequests::After(seconds - done);
        Frame(phase);
        if (until && until()) break;
    }
    stretch_->seconds += SecondsSince(start);
    stretch_->cpuSeconds += CpuSeconds() - cpuBefore;
}

void Run::Idle(Stretch& s, const std::function<void()>& show, const std::string& phase) {
    s.idle = true;
    stretch_ = &s;
    step_->Take(show);
    RunFor(SettleSeconds, phase);
    const int64_t frames = s.frames;
    const double seconds = s.seconds;
    const double cpu = s.cpuSeconds;
    RunFor(std::max(0.0, options_.idleSeconds - SettleSeconds), phase);
    s.settledFrames = s.frames - frames;
    s.settledSeconds = s.seconds - seconds;
    s.settledCpuSeconds = s.cpuSeconds - cpu;
}

// Home is ready when the game has started, the home screen is current, its group takes input and
// has faded in, and nothing blocks the interface. The cast gives null for another screen or for
// none, which guards the accesses after it. Alpha is compared with 0.999 because a fade in floats
// may not end on exactly 1.
bool Run::HomeInteractive() const {
    const auto* controller = scene_.startup->GetComponent<GameController>();
    const UIScreen* current = scene_.ui->Current();
    return controller->Started() && dynamic_cast<const HomeScreen*>(current) != nullptr && current->group->interactable &&
           current->group->alpha >= 0.999f && scene_.ui->BlockCount() == 0;
}

void Run::Report(const Stretch& s) const {
    std::printf("%s.frames %lld\n", s.name.c_str(), static_cast<long long>(s.frames));
    const auto perSecond = [](double value, double seconds) { return seconds > 0 ? value / seconds : 0.0; };
    std::printf("%s.frames_per_s %.1f\n", s.name.c_str(), perSecond(static_cast<double>(s.frames), s.seconds));
    std::printf("%s.cpu_s %.3f\n", s.name.c_str(), s.cpuSeconds);
    std::printf("%s.cpu_percent %.2f\n", s.name.c_str(), 100.0 * perSecond(s.cpuSeconds, s.seconds));
    if (s.idle) {
        std::printf("%s.settled_frames_per_s %.2f\n", s.name.c_str(),
                    perSecond(static_cast<double>(s.settledFrames), s.settledSeconds));
        std::printf("%s.settled_cpu_percent %.3f\n", s.name.c_str(),
                    100.0 * perSecond(s.settledCpuSeconds, s.settledSeconds));
    }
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
    scene_ = BuildInterfaceScene(engine_->GetScene(),
                                 std::make_unique<SoundBank>(DefaultSynthesisMode(), data, ShippedSoundsFolder()));
    FrameLog::SetDescriber([ui = scene_.ui] { return ui->Describe(); });
    step_ = engine_->GetScene().CreateRoot("TourStep")->AddComponent<TourStep>();
    audio_ = std::make_unique<AudioPull>();

    RunFor(10, "loading", [this] { return HomeInteractive(); });
    const double interactive = SecondsSince(programStart);
    RunFor(StartHomeSeconds, "home");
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
    RunFor(std::min(options_.autoplaySeconds, StartPlaySeconds), "autoplay");
    const double startCpu = CpuSeconds();
    RunFor(options_.autoplaySeconds - StartPlaySeconds, "autoplay");
    const int64_t gestures = bot->Gestures();
    bot->GetNode()->SetActive(false);

    Stretch idleGame;
    idleGame.name = "idle_game";
    Stretch idleHome;
    idleHome.name = "idle_home";
    if (options_.idleSeconds > 0) {
        Idle(
            idleGame,
            [this] {
                scene_.ui->CloseAllPopups();
                scene_.ui->Screen<GameScreen>()->PlayClassic(false);
            },
            "idle game");
        Idle(
            idleHome, [this] { scene_.ui->Show<HomeScreen>(); }, "idle home");
    }

    const double musicHeard = audio_->HeardSeconds();
    audio_.reset();
    engine_->Shutdown();
    TweenRunner::Shutdown();
    SaveManager::UseStore(nullptr);

    std::printf("resolution %dx%d\n", options_.width, options_.height);
    std::printf("cpu_share %s\n", options_.thirdOfACore ? "1/3" : "1");
    std::printf("first_frame_s %.3f\n", firstFrameSeconds_);
    std::printf("home_interactive_s %.3f\n", interactive);
    std::printf("music_heard_s %.3f\n", musicHeard);
    // Start-up, the home screen and the bot's first seconds: what a player's start costs.
    if (!options_.tour) std::printf("start_cpu_s %.3f\n", startCpu);
    Report(start);
    if (options_.tour) {
        std::printf("tour.claimed_daily_reward_first %s\n", claimedDailyReward_ ? "yes" : "no");
        Report(tour);
    }
    if (options_.autoplaySeconds > 0) {
        std::printf("autoplay.seconds %.0f\n", options_.autoplaySeconds);
        std::printf("autoplay.gestures %lld\n", static_cast<long long>(gestures));
        Report(play);
    }
    if (options_.idleSeconds > 0) {
        Report(idleGame);
        Report(idleHome);
    }
    std::printf("process.peak_rss_mb %.1f\n", ReadMemory().peakMb);
    FrameLog::Stop();
    if (fresh) std::filesystem::remove_all(data);
    return 0;
}

void Run::StepThenRun(const std::function<void()>& action, double seconds, const std::string& phase) {
    step_->Take(action);
    RunFor(seconds, phase);
}

void Run::Tour() {
    // A later start offers the daily reward: a player takes it, and the tour goes on without it.
    claimedDailyReward_ = scene_.ui->IsOpen<DailyRewardPopup>();
    if (claimedDailyReward_) {
        StepThenRun([this] { scene_.ui->Get<DailyRewardPopup>()->claimButton->onClick.Raise(); }, 1.5,
                    "claim daily reward");
        StepThenRun([this] { scene_.ui->CloseAllPopups(); }, 1.0, "daily reward claimed");
    }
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
    "Usage: rimefold-startup [--no-tour] [--autoplay SECONDS] [--idle SECONDS] [--window WxH] [--frame-log FILE]\n"
    "                        [--data-dir DIR] [--third-core]\n"
    "Runs the game headless in real time from start-up through every popup and a bot's play,\n"
    "and prints start-up times, long frames and resident memory. Pin it to one core (taskset).\n"
    "  --no-tour           straight from the home screen to the bot's play\n"
    "  --autoplay SECONDS  how long the bot plays at the end (default 60)\n"
    "  --idle SECONDS      then a new game and the home screen, each left alone for SECONDS\n"
    "                      (over 8: the settled part is measured apart; default 0: none)\n"
    "  --window WxH        screen size in pixels (default 1080x1920)\n"
    "  --frame-log FILE    also write every frame's time and work to FILE\n"
    "  --data-dir DIR      the player's data folder, kept afterwards: a second run starts as a\n"
    "                      player's second start does, with the stored pictures and music\n"
    "                      (default: a fresh folder, removed at the end)\n"
    "  --third-core        run on a third of the core, a cheap phone's (a CPU quota of 3.3 ms in\n"
    "                      every 10 ms, through a control group of its own; needs root)\n"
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
        if (arg == "--idle" && hasValue) {
            options.idleSeconds = std::strtod(argv[++i], nullptr);
            if (!(options.idleSeconds >= 0 && options.idleSeconds <= 7200)) {
                std::fprintf(stderr, "rimefold-startup: --idle expects 0 to 7200 seconds\n");
                return 2;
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
        if (arg == "--third-core") {
            options.thirdOfACore = true;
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
    // Before any thread starts, so that every one of them is held to it.
    std::unique_ptr<CpuQuota> quota;
    if (options.thirdOfACore) {
        std::string whyNot;
        quota = CpuQuota::Limit(1.0 / 3.0, 10000, whyNot);
        if (!quota) {
            std::fprintf(stderr, "rimefold-startup: cannot run on a third of a core here: %s\n", whyNot.c_str());
            return 3;
        }
    }
    Run run(options);
    return run.Go();
}
