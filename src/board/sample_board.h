// SampleBoard: the daily board as the game meets it, answered from here without a server:
// silent (still loading), unreachable, with nobody on it yet, or full, with the longest
// names and figures a busy day gives. The screen preview (`rimefold --show board`) and
// the text-fit test put it in place of the platform's transport.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/http_transport.h"

namespace Rimefold {

class SampleBoard final : public HttpTransport {
public:
    enum class State { Silent, Unreachable, Empty, Full };
    // The board address to configure with it: the sample answers, so it is never contacted.
    static constexpr const char* Address = "http://127.0.0.1:9";
    // A nickname as long as the board allows: every entry of the full board has it.
    static constexpr const char* LongName = "GlacierPenguin99";
    // On the full board: the player's rank, below the top ten, and the day's entries.
    static constexpr int32_t PlayerRank = 12345;
    static constexpr int32_t Entries = 123456;

    State state = State::Full;

    void Send(HttpRequest request, Done done) override;
    void Poll() override;

private:
    HttpResponse Answer(const std::string& url) const;

    std::vector<std::pair<HttpRequest, Done>> asked_;
};

}  // namespace Rimefold
