// The native transport: one worker thread sends the requests in turn with libcurl, loaded
// when the first transport is made; answers wait in a queue for Poll on the main thread.
// Dropping the transport stops a request in flight at once.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "board/curl_library.h"
#include "board/http_transport.h"
#include "board/unreachable_transport.h"
#include "engine/frame_requests.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

constexpr long ConnectSeconds = 5;
// Covers the whole transfer, connecting included: a request gets 15 seconds in all, not 5 + 15.
constexpr long TotalSeconds = 15;
constexpr size_t MostAnswerBytes = 1 << 20;

// What the curl callbacks gather for one request. It lives on Perform's stack, which is enough
// because curl calls them only inside easyPerform.
struct Transfer {
    std::string body;
    std::optional<int> retryAfter;
    const std::atomic<bool>* stopping = nullptr;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Returning fewer bytes than offered makes curl fail the transfer, so the caller sees status 0
    // and not a shortened body. A body of exactly 1,048,576 bytes still passes.
    if (t->body.size() + n > MostAnswerBytes) return 0;  // far larger than any answer: cut off
    t->body.append(data, n);
    return n;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    constexpr std::string_view Name = "retry-after:";
    if (line.size() > Name.size()) {
        std::string lower(line.substr(0, Name.size()));
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == Name) {
            int seconds = 0;
            bool digits = false;
            for (char c : line.substr(Name.size())) {
                // The cap is tested before each digit, so the result is at most 863,999 and cannot
                // overflow: "120" goes 1, 12, 120, while "999999" stops at 99,999.
                if (c >= '0' && c <= '9' && seconds < 86'400) {
                    seconds = seconds * 10 + (c - '0');
                    digits = true;
                }
            }
            if (digits) t->retryAfter = seconds;
        }
    }
    // The full size goes back for every header line, wanted or not; any other count would make
    // curl abort.
    return size * count;
}

// Runs on the worker thread inside easyPerform; a nonzero result makes curl give up the transfer,
// which lets the destructor's join return without waiting for the timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(const CurlLibrary& curl) : lib_(curl) {
        // Started in the constructor's body, when every member the worker touches has been built.
        worker_ = std::thread([this] { Work(); });
    }
    ~CurlTransport() override {
        {
            const std::lock_guard lock(mutex_);
            // Set under the lock so the worker cannot miss it between testing its condition and
            // falling asleep. Requests still queued and answers not yet polled are dropped without
            // running their done.
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void Send(HttpRequest request, Done done) override {
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back({std::move(request), std::move(done)});
        }
        wake_.notify_one();
    }

    void Poll() override {
        std::deque<Answer> answers;
        {
            const std::lock_guard lock(mutex_);
            // Taking the whole queue first lets each done run without the lock: a done may call
            // Send, which locks the same mutex. Answers that arrive meanwhile wait for the next
            // Poll.
            answers.swap(answers_);
        }
        for (Answer& a : answers) a.done(std::move(a.response));
    }

private:
    struct Pending {
        HttpRequest request;
        Done done;
    };
    struct Answer {
        HttpResponse response;
        Done done;
    };

    void Work() {
        CURL* curl = lib_.easyInit();
        for (;;) {
            Pending next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_.load() || !requests_.empty(); });
                // Tested before the queue is touched, so stopping wins over requests that still
                // wait.
                if (stopping_) break;
                next = std::move(requests_.front());
                requests_.pop_front();
            }
            // Without a curl handle a request is still answered, with status 0, so its done runs
            // all the same. The lock is not held here, which keeps Send and Poll from waiting on
            // the network.
            HttpResponse response = curl != nullptr ? Perform(curl, next.request) : HttpResponse{};
            {
                const std::lock_guard lock(mutex_);
                answers_.push_back({std::move(response), std::move(next.done)});
            }
            FrameRequests::Wake();  // the frame loop may be resting
        }
        if (curl != nullptr) lib_.easyCleanup(curl);
    }

    HttpResponse Perform(CURL* curl, const HttpRequest& request) {
        // Clears the options of the previous request but keeps the handle's open connections, so
        // requests to the same host can reuse one.
        lib_.easyReset(curl);
        Transfer transfer;
        transfer.stopping = &stopping_;
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : request.headers) {
            std::string line = name;
            line += ": ";
            line += value;
            headers = lib_.slistAppend(headers, line.c_str());
        }
        if (!request.body.empty()) headers = lib_.slistAppend(headers, "Content-Type: application/json");
        lib_.easySetopt(curl, CURLOPT_URL, request.url.c_str());
        lib_.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its timeouts, which are not fit for a process with
        // several threads.
        lib_.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        lib_.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
        lib_.easySetopt(curl, CURLOPT_TIMEOUT, TotalSeconds);
        lib_.easySetopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST") {
            // curl does not copy these bytes; `request` outlives easyPerform, so the pointer
            // holds. The explicit size spares curl from measuring the body as a C string, and an
            // empty body goes out with length 0.
            lib_.easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
            lib_.easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        }
        lib_.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
        lib_.easySetopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
        lib_.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
        lib_.easySetopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
        lib_.easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
        lib_.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        lib_.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        lib_.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
        HttpResponse response;
        // An HTTP error such as 429 is still CURLE_OK and keeps its status, body and wait. A
        // timeout, an abort or a lost connection leaves the default response, even if part of a
        // body came in.
        if (lib_.easyPerform(curl) == CURLE_OK) {
            long status = 0;
            lib_.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(transfer.body);
            response.retryAfterSeconds = transfer.retryAfter;
        }
        // curl only borrows the header list, so it can be freed no earlier than this.
        lib_.slistFreeAll(headers);
        return response;
    }

    const CurlLibrary& lib_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_ = false;
    std::deque<Pending> requests_;
    std::deque<Answer> answers_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport() {
    std::string whyNot;
    const CurlLibrary* curl = CurlLibrary::System(whyNot);
    if (curl == nullptr) {
        Log::Warning("[Board] " + whyNot + ": the daily board cannot be reached");
        return std::make_unique<UnreachableTransport>();
    }
    return std::make_unique<CurlTransport>(*curl);
}

}  // namespace Rimefold
