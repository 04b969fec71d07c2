// What the daily board answers, as the game reads it off the network: every reader takes
// any text, and what it returns keeps to the limits it promises.
#include <cstdint>
#include <cstdlib>

#include "board/board_answers.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Rimefold;
    const std::string_view text = Fuzz::Text(data, size);
    if (const auto page = BoardAnswers::ReadPage(text)) {
        if (page->entries.size() > 200 || page->total < 0 || page->date.size() > 10) std::abort();
        for (const BoardAnswers::Entry& e : page->entries) {
            if (e.nickname.size() > 64 || e.rank < 0 || e.score < 0 || !e.code.empty()) std::abort();
        }
    }
    if (const auto entry = BoardAnswers::ReadEntry(text)) {
        if (entry->nickname.size() > 64 || entry->code.size() > 16'000) std::abort();
    }
    if (const auto submitted = BoardAnswers::ReadSubmitted(text)) {
        if (submitted->rank < 0 || submitted->total < 0 || submitted->date.size() > 10) std::abort();
    }
    if (const auto refusal = BoardAnswers::ReadRefusal(text)) {
        if (refusal->error.size() > 64) std::abort();
    }
    if (const auto deleted = BoardAnswers::ReadDeleted(text)) {
        if (*deleted < 0) std::abort();
    }
    return 0;
}
