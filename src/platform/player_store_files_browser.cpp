/*
 * Keeps the player's data in browser storage; the folder argument goes unused.
 */
#include "platform/player_store_files.h"

#include "platform/browser_storage_files.h"

namespace Rimefold {

std::unique_ptr<StoreFiles> PlayerStoreFiles(const std::filesystem::path&) {
    return std::make_unique<BrowserStorageFiles>();
}

}  // namespace Rimefold
