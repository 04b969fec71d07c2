/*
 * Keeps requests in a queue until polled, then answers each with JSON built from its URL and the
 * public state. The state is read at polling time, so changing it between sending and polling
 * changes the answer.
 */
#include "board/sample_board.h"

namespace Rimefold {

void SampleBoard::Send(HttpRequest request, Done done) { asked_.emplace_back(std::move(request), std::move(done)); }

void SampleBoard::Poll() {
    if (state == State::Silent) return;
    std::vector<std::pair<HttpRequest, Done>> asked;
    // Emptying the queue first lets a callback send again without disturbing the loop; that
    // request waits for the next poll.
    asked.swap(asked_);
    for (auto& [request, done] : asked) done(Answer(request.url));
}

HttpResponse SampleBoard::Answer(const std::string& url) const {
    if (state == State::Unreachable) return {};
    // ".../v1/boards/2022-09-30/top?limit=10": the answer names the day asked for.
    const size_t from = url.find("/boards/");
    // The 8 skips the length of "/boards/"; the 10 is the length of the date.
    const std::string date = from == std::string::npos ? std::string() : url.substr(from + 8, 10);
    const bool around = url.find("/around") != std::string::npos;
    std::string entries;
    if (state == State::Full) {
        // Around the player the ranks run 12344 to 12346, with the player in the middle; otherwise
        // 1 to 10.
        const int32_t first = around ? PlayerRank - 1 : 1;
        for (int32_t rank = first; rank < first + (around ? 3 : 10); ++rank) {
            if (!entries.empty()) entries += ",";
            entries += R"({"rank":)" + std::to_string(rank) + R"(,"entry":)" + std::to_string(rank) + R"(,"score":)" +
                       std::to_string(9876543 - rank) + R"(,"nickname":")" + LongName + "\"}";
        }
    }
    const std::string you = state == State::Full && around ? std::to_string(PlayerRank) : "null";
    const std::string total = state == State::Full ? std::to_string(Entries) : "0";
    HttpResponse response;
    response.status = 200;
    response.body =
        R"({"date":")" + date + R"(","total":)" + total + R"(,"you":)" + you + R"(,"entries":[)" + entries + "]}";
    return response;
}

}  // namespace Rimefold
