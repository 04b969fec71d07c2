// The board in one SQLite file (WAL, every commit synced before it is answered): the
// default, with nothing to install. One connection writes; readers have their own.
#pragma once

#include <filesystem>
#include <memory>

#include "server/board_store.h"

namespace Rimefold::Board {

// Throws StoreUnavailable when the file cannot be opened or made.
std::unique_ptr<BoardStore> OpenSqliteStore(const std::filesystem::path& file, int32_t readers);

}  // namespace Rimefold::Board
