// The board in PostgreSQL (libpqxx): the form to move to when one machine is not enough.
// A pool of connections, one per request at a time; a connection the server lost is
// opened again on its next use, so a database restart costs only the requests during it.
#pragma once

#include <memory>
#include <string>

#include "server/board_store.h"

namespace Rimefold::Board {

// conninfo: a libpq connection string ("host=127.0.0.1 port=5432 dbname=board"); a
// password belongs in ~/.pgpass or PGPASSFILE, not here. Makes the tables when missing.
// Throws StoreUnavailable when the database cannot be reached.
std::unique_ptr<BoardStore> OpenPostgresStore(const std::string& conninfo, int32_t connections);

}  // namespace Rimefold::Board
