// The browser's transport: the browser's fetch sends, and its callbacks (on the page's
// one thread) leave the answers for Poll.
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>

#include "board/http_transport.h"
#include "engine/frame_requests.h"

namespace Rimefold {
namespace {

class FetchTransport;

// One request on its way. The fetch carries it as userData and Finished deletes it, so it can
// outlive the transport that made it.
struct InFlight {
    FetchTransport* owner = nullptr;
    HttpRequest request;
    std::vector<const char*> headerList;  // name, value, ..., null: points into request.headers
    HttpTransport::Done done;
};

std::optional<int> RetryAfter(emscripten_fetch_t* fetch) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return std::nullopt;
    // One byte more than the headers' length, for the terminator that the call below writes.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const size_t at = text.find("retry-after:");
    if (at == std::string::npos) return std::nullopt;
    int seconds = 0;
    bool digits = false;
    // Starts after the 12 characters of "retry-after:" and ends with that line, since `text` holds
    // all the headers. The cap before each digit bounds the result at 863,999.
    for (size_t i = at + 12; i < text.size() && text[i] != '\n'; ++i) {
        if (text[i] >= '0' && text[i] <= '9' && seconds < 86'400) {
            seconds = seconds * 10 + (text[i] - '0');
            digits = true;
        }
    }
    return digits ? std::optional<int>(seconds) : std::nullopt;
}

class FetchTransport final : public HttpTransport {
public:
    // The records are detached, not deleted, because the browser still holds pointers to them.
    // Answers not yet polled are dropped without running their done.
    ~FetchTransport() override {
        // Requests still out finish into nothing: their owner is gone.
        for (InFlight* f : inFlight_) f->owner = nullptr;
    }

    void Send(HttpRequest request, Done done) override {
        // The request moves into its record before any header pointer is taken; moving it
        // afterwards could shift the characters of short strings and leave the list dangling.
        auto* f = new InFlight{this, std::move(request), {}, std::move(done)};
        for (const auto& [name, value] : f->request.headers) {
            f->headerList.push_back(name.c_str());
            f->headerList.push_back(value.c_str());
        }
        if (!f->request.body.empty()) {
            f->headerList.push_back("Content-Type");
            f->headerList.push_back("application/json");
        }
        f->headerList.push_back(nullptr);
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        // The init call zeroed the struct, so copying at most one byte less than the field leaves
        // it terminated.
        std::strncpy(attr.requestMethod, f->request.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = f->headerList.data();
        if (!f->request.body.empty()) {
            attr.requestData = f->request.body.data();
            attr.requestDataSize = f->request.body.size();
        }
        attr.timeoutMSecs = 15'000;
        attr.userData = f;
        // Both outcomes share one handler: a status such as 429 arrives through onerror, and its
        // body and Retry-After are still wanted.
        attr.onsuccess = Finished;
        attr.onerror = Finished;
        // Listed before the fetch starts, so the record is already there for Arrived to remove or
        // the destructor to detach.
        inFlight_.push_back(f);
        emscripten_fetch(&attr, f->request.url.c_str());
    }

    void Poll() override {
        std::deque<std::pair<HttpResponse, Done>> answers;
        // The loop walks its own queue, so a done that calls Send cannot disturb it if a new
        // answer is added.
        answers.swap(answers_);
        for (auto& [response, done] : answers) done(std::move(response));
    }

private:
    static void Finished(emscripten_fetch_t* fetch) {
        auto* f = static_cast<InFlight*>(fetch->userData);
        if (f->owner != nullptr) {
            HttpResponse response;
            response.status = fetch->status;
            // Copied now, because closing the fetch below frees its data.
            if (fetch->data != nullptr) response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            response.retryAfterSeconds = RetryAfter(fetch);
            f->owner->Arrived(f, std::move(response));
        }
        emscripten_fetch_close(fetch);
        delete f;
    }

    void Arrived(InFlight* f, HttpResponse response) {
        std::erase(inFlight_, f);
        // Takes `done` out of the record, which Finished deletes right after this returns.
        answers_.emplace_back(std::move(response), std::move(f->done));
        FrameRequests::Wake();  // the frame loop may be resting
    }

    std::vector<InFlight*> inFlight_;
    std::deque<std::pair<HttpResponse, Done>> answers_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace Rimefold
