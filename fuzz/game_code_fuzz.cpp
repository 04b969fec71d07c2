// A game code as a player pastes it: decoded, replayed under the default rules,
// and encoded again, which must give back the same game.
#include <cstdint>
#include <cstdlib>

#include "core/game_code.h"
#include "core/replay.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Rimefold;
    const Core::DecodedGame decoded = Core::DecodeGameCode(Fuzz::Text(data, size));
    if (!decoded.game) return 0;
    const Core::ReplayResult replay = Core::ReplayClassic(decoded.game->log, Core::ReplayRules{});
    if (!replay.session) std::abort();
    const Core::DecodedGame again = Core::DecodeGameCode(Core::EncodeGameCode(*decoded.game));
    if (!again.game || !(*again.game == *decoded.game)) std::abort();
    return 0;
}
