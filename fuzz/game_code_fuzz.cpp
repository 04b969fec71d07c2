// A game code as a player pastes it: decoded, judged under the default rules, and
// encoded again, which must give back the same game; its canonical text is its own.
#include <cstdint>
#include <cstdlib>

#include "core/claim_check.h"
#include "core/game_code.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Rimefold;
    const Core::DecodedGame decoded = Core::DecodeGameCode(Fuzz::Text(data, size));
    if (!decoded.game) return 0;
    const Core::ClaimCheck check = Core::CheckClaim(*decoded.game, Core::ReplayRules{});
    if (check.refusedMove >= static_cast<int32_t>(decoded.game->log.actions.size())) std::abort();
    const std::string code = Core::EncodeGameCode(*decoded.game);
    const Core::DecodedGame again = Core::DecodeGameCode(code);
    if (!again.game || !(*again.game == *decoded.game)) std::abort();
    if (Core::CanonicalGameCode(Fuzz::Text(data, size)) != code || Core::CanonicalGameCode(code) != code) std::abort();
    return 0;
}
