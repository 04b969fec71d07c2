#include <emscripten.h>

#include "platform/crypto.h"

namespace Rimefold::Crypto {
namespace {

// clang-format off
// getRandomValues gives at most 65536 bytes a call.
EM_JS(int, BrowserRandom, (uint8_t* out, int length), {
    try {
        for (let at = 0; at < length; at += 65536) {
            crypto.getRandomValues(HEAPU8.subarray(out + at, out + Math.min(length, at + 65536)));
        }
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool RandomBytes(std::span<uint8_t> out) {
    return out.empty() || BrowserRandom(out.data(), static_cast<int>(out.size())) == 1;
}

}  // namespace Rimefold::Crypto
