/*
 * Turns the ids stored in the player record into catalogue entries, passing an empty id to the
 * lookup when no record is loaded.
 */
#include "ui/themes.h"

#include "config/game_config.h"
#include "data/player_data.h"
#include "data/save_manager.h"

namespace Rimefold {

const BlockSkin* Themes::Skin() {
    const PlayerData* data = SaveManager::Data();
    return GameConfig::I().GetSkin(data != nullptr ? data->skin : std::string_view{});
}

const struct Backdrop* Themes::Backdrop() {
    const PlayerData* data = SaveManager::Data();
    return GameConfig::I().GetBackdrop(data != nullptr ? data->backdrop : std::string_view{});
}

}  // namespace Rimefold
