#include "server/board_http.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace Rimefold::Board {
namespace {

thread_local std::chrono::steady_clock::time_point requestStart;
std::mutex logMutex;

std::string ClientAddress(const httplib::Request& req, bool behindProxy) {
    if (behindProxy && req.has_header("X-Forwarded-For")) {
        const std::string forwarded = req.get_header_value("X-Forwarded-For");
        const size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        return last;
    }
    return req.remote_addr;
}

// The path as logged: only the address parts the API defines, so that nothing a client
// made up (or pasted by mistake) reaches the log.
std::string LoggedPath(const std::string& path) {
    if (path.size() > 64) return "(long path)";
    for (const char c : path) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-')) return "(other path)";
    }
    return path;
}

void LogRequest(FILE* log, const httplib::Request& req, const httplib::Response& res) {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - requestStart).count();
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string method = req.method.size() <= 7 ? req.method : "OTHER";
    const std::lock_guard lock(logMutex);
    std::fprintf(log, "%s %s %s %d %lldus %zuB\n", when, method.c_str(), LoggedPath(req.path).c_str(), res.status,
                 static_cast<long long>(micros), res.body.size());
    std::fflush(log);
}

}  // namespace

BoardHttp::BoardHttp(BoardApi& api, HttpSettings settings)
    : api_(api), settings_(std::move(settings)), server_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *server_;
    const int32_t threads = std::max(1, settings_.threads);
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_payload_max_length(BoardApi::MaxBody);
    // Address reuse for a quick restart, but not port sharing: no other process may take a share of the requests.
    s.set_socket_options([this](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening_ = sock;
    });
    // Headers and body leave in separate writes: without this each answer waits for a delayed ACK.
    s.set_tcp_nodelay(true);
    s.set_keep_alive_max_count(10000);
    s.set_keep_alive_timeout(5);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);

    const auto allowedOrigin = [this](const httplib::Request& req) -> std::string {
        const std::string origin = req.get_header_value("Origin");
        const auto& allowed = settings_.corsOrigins;
        return !origin.empty() && std::find(allowed.begin(), allowed.end(), origin) != allowed.end() ? origin : "";
    };
    const auto cors = [allowedOrigin](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = allowedOrigin(req);
        if (!origin.empty()) res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Vary", "Origin");
    };
    const auto handle = [this, cors](const httplib::Request& req, httplib::Response& res) {
        ApiRequest request;
        request.method = req.method;
        request.path = req.path;
        for (const auto& [name, value] : req.params) request.query.emplace(name, value);
        request.player = req.get_header_value("X-Rimefold-Player");
        request.body = req.body;
        request.address = ClientAddress(req, settings_.behindProxy);
        const ApiResponse answer = api_.Handle(request);
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
        if (answer.retryAfter > 0) res.set_header("Retry-After", std::to_string(answer.retryAfter));
        res.set_header("Cache-Control", "no-store");
        cors(req, res);
    };
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.Get(".*", handle);
    s.Post(".*", handle);
    s.Delete(".*", handle);
    s.Options(".*", [cors](const httplib::Request& req, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, DELETE, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type, X-Rimefold-Player");
        res.set_header("Access-Control-Max-Age", "600");
        cors(req, res);
    });
    // What the library answers itself (a body over the cap, a malformed request) in the API's form.
    s.set_error_handler([cors](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        const bool large = res.status == 413;
        res.set_content(large ? R"({"error":"too_large","message":"The request is too large."})"
                              : R"({"error":"bad_request","message":"The request is not one this server reads."})",
                        "application/json");
        cors(req, res);
    });
    if (settings_.log != nullptr) {
        s.set_logger([log = settings_.log](const httplib::Request& req, const httplib::Response& res) {
            LogRequest(log, req, res);
        });
    }
}

BoardHttp::~BoardHttp() = default;

int BoardHttp::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5: a burst of new connections would wait for
    // retransmits (a second) or be reset. Listening again only raises the backlog.
    if (bound > 0) ::listen(listening_, SOMAXCONN);
    return bound;
}

void BoardHttp::Serve() {
    serving_ = true;
    if (!stopping_) server_->listen_after_bind();
    serving_ = false;
}

void BoardHttp::Stop() {
    stopping_ = true;
    // The server only stops once it has started listening.
    while (serving_ && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
}

}  // namespace Rimefold::Board
