// UnreachableTransport: what the board client talks to when the platform cannot send at
// all (no network library on this system). Every request gets no answer, from Poll as a
// real one would, so the client waits and retries as it does for a board that is down.
#pragma once

#include <utility>
#include <vector>

#include "board/http_transport.h"

namespace Rimefold {

class UnreachableTransport final : public HttpTransport {
public:
    void Send(HttpRequest, Done done) override { waiting_.push_back(std::move(done)); }
    void Poll() override {
        std::vector<Done> answered;
        answered.swap(waiting_);
        for (Done& done : answered) done(HttpResponse{});
    }

private:
    std::vector<Done> waiting_;
};

}  // namespace Rimefold
