/*
 * Keeps the player's data as files on disk in the given folder.
 */
#include "platform/player_store_files.h"

#include "platform/disk_files.h"

namespace Rimefold {

std::unique_ptr<StoreFiles> PlayerStoreFiles(const std::filesystem::path& folder) {
    return std::make_unique<DiskFiles>(folder);
}

}  // namespace Rimefold
