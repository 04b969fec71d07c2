/*
 * Builds the program's scene in steps, so that a caller can let time pass between them.
 * ProgramSceneBuilder moves from the configuration to the player's store and then through the
 * interface scene's own parts, one step per BuildNext call; BuildProgramScene runs the same steps
 * in one go. The order matters: the store and the configuration are set before the interface
 * builder is created, and the extras chosen by options are attached once the interface is
 * complete. The demo and the gallery end the build in the first step and never open the store.
 */
#include "app/rimefold/program_scene.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "app/rimefold/demo_scene.h"
#include "app/rimefold/gallery.h"
#include "app/rimefold/game_options.h"
#include "app/rimefold/screen_preview.h"
#include "audio/clip_store.h"
#include "audio/haptics.h"
#include "audio/sound_bank.h"
#include "backends/sdl/sdl_system.h"
#include "backends/sdl/sdl_vibrator.h"
#include "board/board_client.h"
#include "board/sample_board.h"
#include "config/game_config.h"
#include "data/save_manager.h"
#include "engine/frame_log.h"
#include "platform/culture.h"
#include "platform/player_store_files.h"
#include "platform/prefs_store.h"
#include "scene/interface_scene.h"
#include "ui/ui_manager.h"

namespace Rimefold {
// The SDL folder is asked for only when --data-dir is absent. The store and the sound bank both
// call this, so they get their folder by the same rule.
std::filesystem::path ProgramDataFolder(const ProgramOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // Without one (logged), the save stays beside the program.
    return SdlDataFolder().value_or(std::filesystem::current_path() / "rimefold-data");
}

namespace {

// The board's popups shown without --board: the sample board answers, so they can be
// photographed on any machine.
bool UsesSampleBoard(const ProgramOptions& options) {
    // The prefix covers both "board" and "board-settings". An address given with --board wins, and
    // the real board is then used.
    return options.show.starts_with("board") && options.board.empty();
}

}  // namespace

void BuildProgramScene(Scene& scene, const ProgramOptions& options, std::function<void(const InputEvent&)> inject) {
    ProgramSceneBuilder builder(scene, options, std::move(inject));
    while (!builder.BuildNext()) {
    }
}

// The scene is held by reference and must outlive the builder; the options are the builder's own.
ProgramSceneBuilder::ProgramSceneBuilder(Scene& scene, ProgramOptions options,
                                         std::function<void(const InputEvent&)> inject)
    : scene_(scene), options_(std::move(options)), inject_(std::move(inject)) {}

// Defined here because the header only forward-declares InterfaceSceneBuilder, and unique_ptr
// needs the full type to delete it.
ProgramSceneBuilder::~ProgramSceneBuilder() = default;

bool ProgramSceneBuilder::BuildNext() {
    switch (part_) {
        case Part::Config:
            if (options_.engineDemo || options_.gallery) {
                // With both flags set, the engine demo wins.
                if (options_.engineDemo) {
                    BuildDemoScene(scene_);
                } else {
                    BuildGallery(scene_);
                }
                part_ = Part::Done;
                return true;
            }
            // Read now, in a part of its own: the scene's first part needs it.
            GameConfig::I();
            part_ = Part::Store;
            return false;
        case Part::Store: {
            // The store lives as long as the program; the save store only points at it.
            static std::unique_ptr<PrefsStore> store;
            store = std::make_unique<PrefsStore>(PlayerStoreFiles(ProgramDataFolder(options_)));
            // A save waits for the disk; a frame must not.
            store->WriteInBackground();
            SaveManager::UseStore(store.get());
            Culture::SetPreferredLanguages(SdlPreferredLanguages());
            Haptics::UseVibrators(PlatformVibrators());
            // A changed copy is put in place before the interface builder is created, so that
            // building already sees the sample address. The transport that answers for it can be
            // attached only when the board object exists, in the Interface part.
            if (UsesSampleBoard(options_)) {
                GameConfig config = GameConfig::I();
                config.boardAddress = SampleBoard::Address;
                GameConfig::Use(std::move(config));
            }
            interface_ = std::make_unique<InterfaceSceneBuilder>(
                scene_, std::make_unique<SoundBank>(DefaultSynthesisMode(), ProgramDataFolder(options_),
                                                    ShippedSoundsFolder(), BrowserClipStore()));
            part_ = Part::Interface;
            return false;
        }
        case Part::Interface: {
            // One inner part per call; the result is taken only after the inner builder reports
            // that it is finished.
            if (!interface_->BuildNext()) return false;
            InterfaceScene interface = interface_->Result();
            if (UsesSampleBoard(options_)) interface.board->transport = std::make_unique<SampleBoard>();
            if (!options_.show.empty()) AddScreenPreview(interface, options_.show);
            // The describer is set only if the log could be started. It holds a plain pointer to
            // the UI manager, which must still exist whenever it is called.
            if (!options_.frameLog.empty() && FrameLog::WriteTo(options_.frameLog)) {
                FrameLog::SetDescriber([ui = interface.ui] { return ui->Describe(); });
            }
            // `inject_` is moved away here, which is fine because moving to Done keeps this part
            // from running twice.
            AddGameOptions(interface, options_, std::move(inject_));
            interface_.reset();
            part_ = Part::Done;
            return true;
        }
        // Calls after the end change nothing and report true again.
        case Part::Done: return true;
    }
    return true;
}

}  // namespace Rimefold
