// The board API over HTTP (cpp-httplib): a pool of worker threads, keep-alive, size caps
// before a body is read, CORS for the browser build's origins, and one log line per
// request that names no player and no address.
#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "server/board_api.h"

namespace httplib {
class Server;
}

namespace Rimefold::Board {

struct HttpSettings {
    std::vector<std::string> corsOrigins;
    int32_t threads = 16;
    bool behindProxy = false;  // the peer is a reverse proxy: the client is the last X-Forwarded-For address
    FILE* log = stdout;        // null: no request log
};

class BoardHttp {
public:
    BoardHttp(BoardApi& api, HttpSettings settings);
    ~BoardHttp();
    BoardHttp(const BoardHttp&) = delete;
    BoardHttp& operator=(const BoardHttp&) = delete;

    // The port bound (port 0 picks a free one), or -1.
    int Bind(const std::string& host, int port);
    // Answers requests until Stop; then finishes the requests it has taken and returns.
    void Serve();
    // From any thread.
    void Stop();

private:
    BoardApi& api_;
    HttpSettings settings_;
    std::unique_ptr<httplib::Server> server_;
    int listening_ = -1;  // the listening socket, once bound
    std::atomic<bool> stopping_{false};
    std::atomic<bool> serving_{false};
};

}  // namespace Rimefold::Board
