// HttpTransport: the one door of the board layer to the network. Requests go out in
// the background and their answers come back on the main thread, from Poll, so nothing
// that asks waits. The native build sends with libcurl, the browser build with the
// browser's fetch; CMake picks the file that defines MakeHttpTransport.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Rimefold {

struct HttpRequest {
    std::string method = "GET";  // GET, POST or DELETE
    std::string url;             // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent as application/json when not empty
};

struct HttpResponse {
    int status = 0;  // 0: no answer (no connection, a timeout, a refused address)
    std::string body;
    std::optional<int> retryAfterSeconds;  // from a Retry-After header in seconds
};

class HttpTransport {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    // Starts the request; `done` runs later, from Poll on the thread that calls Poll, never
    // from inside Send. Headers and bodies are never logged: they may carry credentials.
    virtual void Send(HttpRequest request, Done done) = 0;
    // Runs the `done` of every request answered since the last call.
    virtual void Poll() = 0;
};

// The platform's transport.
std::unique_ptr<HttpTransport> MakeHttpTransport();

}  // namespace Rimefold
