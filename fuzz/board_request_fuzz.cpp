// A request to the daily board as anyone on the network may send it: method, address,
// player header and body from the input. Whatever comes, the answer is one of the API's
// statuses with a JSON body, and an accepted score's code is a canonical code that reads.
//
// Input: method, path (with its query) and player header on the first three lines;
// the rest is the body.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/calendar_day.h"
#include "core/game_code.h"
#include "fuzz/fuzz_support.h"
#include "server/board_api.h"
#include "server/sqlite_store.h"

namespace {

using namespace Rimefold;
namespace Api = Rimefold::Board;

struct Fixture {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rimefold-fuzz-" + std::to_string(getpid()));
    std::unique_ptr<Api::BoardStore> store;
    Api::SubmissionCheck check{Core::ReplayRules{}};
    Api::NicknameRules nicknames{"admin\n"};
    std::unique_ptr<Api::BoardApi> api;

    Fixture() {
        std::filesystem::create_directories(folder);
        store = Api::OpenSqliteStore(folder / "board.sqlite", 2);
        // Noon UTC on 2027-01-04; 2027-01-03 to 2027-01-05 are open.
        const int64_t now =
            (*Core::DayOfText("2027-01-04") - Core::DaysBeforeUnixEpoch) * 86'400'000'000 + 12 * int64_t{3'600'000'000};
        api = std::make_unique<Api::BoardApi>(
            *store, check, nicknames, Api::ApiLimits{1 << 30, 1 << 30, 1 << 30, 1 << 30}, [now] { return now; });
    }
    ~Fixture() {
        api.reset();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

std::string_view Line(std::string_view& text) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture board;
    std::string_view text = Fuzz::Text(data, size);
    Api::ApiRequest request;
    request.method = Line(text);
    std::string_view target = Line(text);
    request.player = Line(text);
    request.body = text;
    request.address = "127.0.0.1";
    const size_t question = target.find('?');
    request.path = target.substr(0, question);
    std::string_view query = question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t eq = pair.find('=');
        request.query.emplace(pair.substr(0, eq), eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }

    const Api::ApiResponse answer = board.api->Handle(request);
    static constexpr int Statuses[] = {200, 400, 404, 409, 413, 422, 429, 503};
    if (std::find(std::begin(Statuses), std::end(Statuses), answer.status) == std::end(Statuses)) std::abort();
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (!body.is_object()) std::abort();
    if (answer.status != 200 && !(body.contains("error") && body["error"].is_string())) std::abort();
    if (answer.status == 200 && request.method == "POST") {
        const std::string code = body.at("code").get<std::string>();
        if (Core::CanonicalGameCode(code) != code) std::abort();
    }
    return 0;
}
