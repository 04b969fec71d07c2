// Where the player's data is stored on this platform: a folder of the device's file
// system, or the browser's local storage in the web build (which has no such folder).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/store_files.h"

namespace Rimefold {

std::unique_ptr<StoreFiles> PlayerStoreFiles(const std::filesystem::path& folder);

}  // namespace Rimefold
