// rimefold-game-shots: photographs the game in the moments worth checking by
// eye: the home screen, the first-move hand, a drag with its ghost and glow, a
// clear with its praise, the Classic and level top bars, the level start,
// pause, booster offer, confirmation and result popups, the levels map and its
// toast, the daily board (on the sample board) and its settings, at 540 x 960 and
// 1080 x 1920. Each run plays on a fresh record in a
// temporary folder, driven by the same pointer events a finger makes.
//
//   rimefold-game-shots [OUTDIR [LANGUAGE...]]   (default: the current folder, English)
//
// A language other than English adds "_<language>" to the file names.
// --help and --version as every program of the game; a folder name starting with "-"
// is an unknown option, not a folder.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line/command_line.h"
#include "audio/sound_bank.h"
#include "board/board_client.h"
#include "board/sample_board.h"
#include "backends/headless/headless_app.h"
#include "config/game_config.h"
#include "config/session_state_json.h"
#include "core/game_code.h"
#include "core/session_state.h"
#include "data/save_manager.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/game_controller.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "loc/table_source.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "screens/booster_popup.h"
#include "screens/home_screen.h"
#include "screens/level_node.h"
#include "screens/level_start_popup.h"
#include "screens/levels_screen.h"
#include "screens/navigator.h"
#include "screens/pause_popup.h"
#include "screens/result_popup.h"
#include "screens/second_chance_popup.h"
#include "ui/confirm_popup.h"
#include "ui/tween_runner.h"
#include "ui/ui_manager.h"
#include "views/board_view.h"
#include "views/piece_view.h"
#include "views/tray_view.h"

namespace {

using namespace Rimefold;

std::string Saved(std::string layout, const std::vector<std::string>& shapes, int32_t score, int32_t chain) {
    Core::SessionState s;
    s.layout = std::move(layout);
    s.score = score;
    s.chain = chain;
    s.moves = 20;
    s.rng = "987654321";
    int tone = 1;
    for (const std::string& id : shapes) s.tray.push_back(Core::PieceState{id, tone++});
    return SessionStateToJson(s);
}

// A game in progress with a row and a column one dot short of clearing.
const std::string Busy = Saved(
    ".1234512"
    "2..4...."
    "3..45..."
    "4...1..."
    "5..2213."
    "1...3..."
    "2.....0."
    "3..45.45",
    {"dot-0", "ell-0", "tee-2"}, 2460, 2);

// Rows alternate so that filled and empty cells form a checkerboard. No two empty cells share a
// side, so a piece with two adjoining cells fits nowhere.
const std::string Stuck = [] {
    std::string s;
    for (int r = 0; r < 8; ++r) s += r % 2 == 0 ? "1.3.5.0." : ".2.4.1.3";
    return Saved(s, {"cube-0", "slab-0", "block-0"}, 3180, 0);
}();

class Shoot {
public:
    // With `sampleBoard`, a daily board is configured and the sample board answers for it.
    Shoot(int width, int height, std::filesystem::path folder, const std::string& language, bool sampleBoard)
        : folder_(std::move(folder)) {
        std::filesystem::remove_all(folder_);
        GameConfig config = GameConfig::LoadFrom(RIMEFOLD_RESOURCES_DIR);
        if (sampleBoard) config.boardAddress = SampleBoard::Address;
        GameConfig::Use(config);
        Random::Seed(3);
        store_ = std::make_unique<PrefsStore>(folder_);
        SaveManager::UseStore(store_.get());
        app_ = std::make_unique<HeadlessApp>(width, height);
        scene_ = BuildInterfaceScene(app_->GetScene(), nullptr);
        if (scene_.board != nullptr) scene_.board->transport = std::make_unique<SampleBoard>();
        auto* controller = scene_.startup->GetComponent<GameController>();
        while (!controller->Started()) app_->Step();
        Loc::SetLanguage(language, true);
        app_->RunFor(0.6f);
        // Whatever the home screen opened by itself (a daily reward) would cover the moment.
        scene_.ui->CloseAllPopups();
        app_->RunFor(0.4f);
        game_ = scene_.ui->Screen<GameScreen>();
    }
    ~Shoot() {
        app_->GetEngine().Shutdown();
        TweenRunner::Shutdown();
        app_.reset();
        SaveManager::UseStore(nullptr);
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    void Resume(const std::string& saved) {
        SaveManager::Data()->savedClassic = saved;
        app_->Tap(HeadlessApp::CenterOf(*scene_.ui->Screen<HomeScreen>()->classicButton->GetNode()));
        app_->RunFor(0.8f);
    }
    // Presses slot's piece and holds it where it would land at (row, col).
    void Hold(int slot, int row, int col) {
        Node* layer = game_->tray->dragLayer;
        const Vec2 cell = *layer->WorldToLocal(game_->board->CellWorld(row * 8 + col));
        const Vec2 to =
            layer->LocalToScreen(cell - game_->tray->PieceAt(slot)->Offset(0, 0) - Vec2{0.0f, TrayView::Lift()});
        const Vec2 from = HeadlessApp::CenterOf(*game_->tray->Slot(slot));
        app_->Press(from);
        for (int i = 1; i <= 10; ++i) app_->MoveTo(from + (to - from) * (static_cast<float>(i) / 10.0f));
        app_->RunFor(0.3f);
        held_ = to;
    }
    void Release() { app_->Release(held_); }
    void Tap(const Node* node) { app_->Tap(HeadlessApp::CenterOf(*node)); }

    HeadlessApp& App() { return *app_; }
    GameScreen& Game() { return *game_; }
    UIManager& Ui() { return *scene_.ui; }
    Navigator& Nav() { return *scene_.nav; }

    // Draws one more frame (only the photographed frame is drawn, which keeps the run short) and saves it.
    bool Save(const std::string& path) {
        // Drawing is switched on only now, so the steps before this were run without it.
        app_->Backend().EnableDrawing();
        app_->Step();
        if (app_->Backend().SavePng(path)) {
            std::printf("%s\n", path.c_str());
            return true;
        }
        std::fprintf(stderr, "rimefold-game-shots: could not write %s\n", path.c_str());
        // The caller goes on with the other shots and only the exit status shows the failure.
        return false;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<HeadlessApp> app_;
    InterfaceScene scene_;
    GameScreen* game_ = nullptr;
    Vec2 held_;
};

struct Moment {
    const char* name;
    std::function<void(Shoot&)> play;
    bool onSampleBoard = false;
};

// A player who has won the first `won` levels with two stars each.
void WonLevels(int won) {
    // Replaces the whole star list, which keeps its length equal to levelsWon: won = 6 gives six
    // entries of 2.
    SaveManager::Data()->stars.assign(static_cast<size_t>(won), 2);
    SaveManager::Data()->levelsWon = won;
}

// The level map of a player who has won the first `won` levels, opened from home.
void OpenMap(Shoot& s, int won) {
    // The record is changed first, so the map opens with this progress already in place.
    WonLevels(won);
    s.Tap(s.Ui().Screen<HomeScreen>()->levelsButton->GetNode());
    s.App().RunFor(0.8f);
}

const Moment Moments[] = {
    {"home", [](Shoot& s) { s.App().RunFor(0.5f); }},
    {"tutorial",
     [](Shoot& s) {
         SaveManager::Data()->tutorialDone = false;
         s.Game().PlayClassic(false);
         s.App().RunFor(1.2f);
     }},
    {"tutorial-lifted",
     [](Shoot& s) {
         SaveManager::Data()->tutorialDone = false;
         s.Game().PlayClassic(false);
         s.App().RunFor(1.2f);
         s.Hold(1, 3, 3);
     }},
    {"classic",
     [](Shoot& s) {
         SaveManager::Data()->bestScore = 48210;
         s.Resume(Busy);
     }},
    {"drag",
     [](Shoot& s) {
         s.Resume(Busy);
         s.Hold(0, 0, 0);
     }},
    {"clear",
     [](Shoot& s) {
         s.Resume(Busy);
         s.Hold(0, 0, 0);
         s.Release();
         s.App().RunFor(0.22f);
     }},
    {"praise",
     [](Shoot& s) {
         s.Resume(Busy);
         s.Hold(0, 0, 0);
         s.Release();
         s.App().RunFor(0.45f);
     }},
    {"level",
     [](Shoot& s) {
         s.Game().PlayLevel(12);
         s.App().RunFor(1.0f);
     }},
    {"locked-booster",
     [](Shoot& s) {
         SaveManager::Data()->boosters = {0, 0, 0};  // none owned, none unlocked yet
         s.Game().PlayLevel(1);
         s.App().RunFor(1.0f);
         for (Button* booster : s.Game().boosterButtons) {
             if (booster->GetNode()->ActiveInHierarchy()) {
                 s.Tap(booster->GetNode());
                 break;
             }
         }
         s.App().RunFor(0.5f);
     }},
    {"hint",
     [](Shoot& s) {
         s.Game().PlayLevel(13);
         s.App().RunFor(1.0f);
         s.Tap(s.Game().boosterButtons[0]->GetNode());
         s.App().RunFor(0.4f);
     }},
    {"level-start",
     [](Shoot& s) {
         WonLevels(12);
         s.Ui().Get<LevelStartPopup>()->Show(13);
         s.App().RunFor(0.7f);
     }},
    {"level-start-ice",
     [](Shoot& s) {
         WonLevels(17);
         s.Ui().Get<LevelStartPopup>()->Show(18);
         s.App().RunFor(0.7f);
     }},
    {"pause",
     [](Shoot& s) {
         s.Resume(Busy);
         s.Tap(s.Game().pauseButton->GetNode());
         s.App().RunFor(0.6f);
     }},
    {"restart",
     [](Shoot& s) {
         s.Resume(Busy);
         s.Tap(s.Game().pauseButton->GetNode());
         s.App().RunFor(0.6f);
         s.Tap(s.Ui().Get<PausePopup>()->restartButton->GetNode());
         s.App().RunFor(0.6f);
     }},
    {"shared-game",
     [](Shoot& s) {
         // A friend's finished game: watch it, play its deal, or close the question.
         Core::SharedGame game{{77, {Core::GameAction{}}}, 120};
         s.App().Backend().SetClipboardText(Core::EncodeGameCode(game));
         s.Tap(s.Ui().Screen<HomeScreen>()->pasteButton->GetNode());
         s.App().RunFor(0.6f);
     }},
    {"quit",
     [](Shoot& s) {
         s.App().Back();
         s.App().RunFor(0.6f);
     }},
    {"map", [](Shoot& s) { OpenMap(s, 6); }},
    {"map-2", [](Shoot& s) { OpenMap(s, 25); }},
    {"map-3", [](Shoot& s) { OpenMap(s, 45); }},
    {"map-5", [](Shoot& s) { OpenMap(s, 85); }},
    {"map-toast",
     [](Shoot& s) {
         OpenMap(s, 6);
         s.Tap(s.Ui().Screen<LevelsScreen>()->nodes[12]->GetNode());
         s.App().RunFor(0.4f);
     }},
    {"level-won",
     [](Shoot& s) {
         s.Ui().Get<ResultPopup>()->ShowLevelWon(7, 2, true);
         s.App().RunFor(1.8f);
     }},
    {"new-best",
     [](Shoot& s) {
         s.Ui().Get<ResultPopup>()->ShowClassic(48210, 48210, true);
         s.App().RunFor(1.8f);
     }},
    {"booster",
     [](Shoot& s) {
         s.Ui().Get<BoosterPopup>()->Show(Booster::Pick, {});
         s.App().RunFor(0.8f);
     }},
    {"rescue",
     [](Shoot& s) {
         SaveManager::Data()->boosters = {1, 1, 1};
         s.Resume(Stuck);
         s.App().RunFor(1.2f);
     }},
    {"rescue-last",
     [](Shoot& s) {
         // The second chance is used up; a booster in stock can still save the game.
         SaveManager::Data()->boosters = {0, 0, 1};
         Core::SessionState state = *SessionStateFromJson(Stuck);
         state.revives = 1;
         s.Resume(SessionStateToJson(state));
         s.App().RunFor(1.2f);
     }},
    {"second-chance",
     [](Shoot& s) {
         s.Resume(Stuck);
         s.App().RunFor(1.2f);
     }},
    {"result",
     [](Shoot& s) {
         s.Resume(Stuck);
         s.App().RunFor(1.2f);
         SecondChancePopup* chance = s.Ui().Get<SecondChancePopup>();
         s.App().Tap(HeadlessApp::CenterOf(*chance->giveUpButton->GetNode()));
         s.App().RunFor(2.5f);
     }},
    {"board",
     [](Shoot& s) {
         // A player who shares: the top ten, their own part far below it, their rank.
         BoardClient::Instance()->SetSharing(true);
         s.Nav().openBoard();
         s.App().RunFor(1.0f);
     },
     true},
    {"board-settings",
     [](Shoot& s) {
         s.Nav().openBoardSettings();
         s.App().RunFor(0.8f);
     },
     true},
};

constexpr const char* Program = "rimefold-game-shots";

struct ShotsLine {
    std::string out = ".";
    std::vector<std::string> languages;
    CLI::App app{
        "Photographs the game's screens, popups and moments worth checking by eye, at 540 x 960\n"
        "and 1080 x 1920, into OUTDIR (default: the current folder) as PNG files.",
        Program};

    ShotsLine() {
        CommandLine::Prepare(app);
        app.add_option("OUTDIR", out, "folder for the pictures");
        app.add_option("LANGUAGE", languages, "languages to photograph (default en); others add _LANGUAGE")
            ->check([](const std::string& v) {
                const bool known =
                    std::find(Loc::GameLanguages.begin(), Loc::GameLanguages.end(), v) != Loc::GameLanguages.end();
                return known ? std::string() : "the game has no language '" + v + "'";
            });
    }
};

int Run(int argc, char** argv) {
    ShotsLine line;
    std::string wrong;
    switch (CommandLine::Parse(line.app, std::vector<std::string_view>(argv + 1, argv + argc), wrong)) {
        case CommandLine::Parsed::Help: std::fputs(line.app.help().c_str(), stdout); return 0;
        case CommandLine::Parsed::Version: CommandLine::PrintVersion(Program); return 0;
        case CommandLine::Parsed::Wrong: return CommandLine::Misuse(Program, wrong);
        case CommandLine::Parsed::Run: break;
    }
    const std::filesystem::path out = line.out;
    std::error_code error;
    std::filesystem::create_directories(out, error);
    Resources::SetRoot(RIMEFOLD_RESOURCES_DIR);
    Loc::SetTableSource(TableFromResources(RIMEFOLD_RESOURCES_DIR));
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rimefold_game_shots_" + std::to_string(::getpid()));
    std::vector<std::string> languages = std::move(line.languages);
    if (languages.empty()) languages.emplace_back("en");
    bool ok = true;
    for (const std::string& language : languages) {
        const std::string suffix = language == "en" ? std::string() : "_" + language;
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            for (const Moment& m : Moments) {
                Shoot shoot(w, h, data, language, m.onSampleBoard);
                m.play(shoot);
                const std::string name =
                    std::string(m.name) + "_" + std::to_string(w) + "x" + std::to_string(h) + suffix + ".png";
                ok = shoot.Save((out / name).string()) && ok;
            }
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {  // a run that cannot go on says why rather than aborting
        std::fprintf(stderr, "%s: %s\n", Program, e.what());
        return 1;
    }
}
