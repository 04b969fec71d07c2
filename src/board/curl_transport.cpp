// The native transport: one worker thread sends the requests in turn with libcurl;
// answers wait in a queue for Poll on the main thread. Dropping the transport stops
// a request in flight at once.
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "board/http_transport.h"
#include "engine/frame_requests.h"

namespace Rimefold {
namespace {

constexpr long ConnectSeconds = 5;
constexpr long TotalSeconds = 15;
constexpr size_t MostAnswerBytes = 1 << 20;

struct Transfer {
    std::string body;
    std::optional<int> retryAfter;
    const std::atomic<bool>* stopping = nullptr;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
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
                if (c >= '0' && c <= '9' && seconds < 86'400) {
                    seconds = seconds * 10 + (c - '0');
                    digits = true;
                }
            }
            if (digits) t->retryAfter = seconds;
        }
    }
    return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

class CurlTransport final : public HttpTransport {
public:
    CurlTransport() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        worker_ = std::thread([this] { Work(); });
    }
    ~CurlTransport() override {
        {
            const std::lock_guard lock(mutex_);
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
        CURL* curl = curl_easy_init();
        for (;;) {
            Pending next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_.load() || !requests_.empty(); });
                if (stopping_) break;
                next = std::move(requests_.front());
                requests_.pop_front();
            }
            HttpResponse response = curl != nullptr ? Perform(curl, next.request) : HttpResponse{};
            {
                const std::lock_guard lock(mutex_);
                answers_.push_back({std::move(response), std::move(next.done)});
            }
            FrameRequests::Wake();  // the frame loop may be resting
        }
        if (curl != nullptr) curl_easy_cleanup(curl);
    }

    HttpResponse Perform(CURL* curl, const HttpRequest& request) {
        curl_easy_reset(curl);
        Transfer transfer;
        transfer.stopping = &stopping_;
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : request.headers) {
            std::string line = name;
            line += ": ";
            line += value;
            headers = curl_slist_append(headers, line.c_str());
        }
        if (!request.body.empty()) headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, TotalSeconds);
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST") {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        }
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        HttpResponse response;
        if (curl_easy_perform(curl) == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(transfer.body);
            response.retryAfterSeconds = transfer.retryAfter;
        }
        curl_slist_free_all(headers);
        return response;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_ = false;
    std::deque<Pending> requests_;
    std::deque<Answer> answers_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace Rimefold
