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
std::filesystem::path ProgramDataFolder(const ProgramOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // Without one (logged), the save stays beside the program.
    return SdlDataFolder().value_or(std::filesystem::current_path() / "rimefold-data");
}

void BuildProgramScene(Scene& scene, const ProgramOptions& options, std::function<void(const InputEvent&)> inject) {
    if (options.engineDemo) {
        BuildDemoScene(scene);
        return;
    }
    if (options.gallery) {
        BuildGallery(scene);
        return;
    }
    // The store lives as long as the program; the save store only points at it.
    static std::unique_ptr<PrefsStore> store;
    store = std::make_unique<PrefsStore>(PlayerStoreFiles(ProgramDataFolder(options)));
    // A save waits for the disk; a frame must not.
    store->WriteInBackground();
    SaveManager::UseStore(store.get());
    Culture::SetPreferredLanguages(SdlPreferredLanguages());
    Haptics::UseVibrators(PlatformVibrators());
    // The board's popups shown without --board: the sample board answers, so they can be
    // photographed on any machine.
    const bool sampleBoard = options.show.starts_with("board") && options.board.empty();
    if (sampleBoard) {
        GameConfig config = GameConfig::I();
        config.boardAddress = SampleBoard::Address;
        GameConfig::Use(std::move(config));
    }
    InterfaceScene interface = BuildInterfaceScene(
        scene, std::make_unique<SoundBank>(DefaultSynthesisMode(), ProgramDataFolder(options), ShippedSoundsFolder(),
                                           BrowserClipStore()));
    if (sampleBoard) interface.board->transport = std::make_unique<SampleBoard>();
    if (!options.show.empty()) AddScreenPreview(interface, options.show);
    if (!options.frameLog.empty() && FrameLog::WriteTo(options.frameLog)) {
        FrameLog::SetDescriber([ui = interface.ui] { return ui->Describe(); });
    }
    AddGameOptions(interface, options, std::move(inject));
}

}  // namespace Rimefold
