#include <sys/random.h>

#include <cerrno>

#include "platform/crypto.h"

namespace Rimefold::Crypto {

bool RandomBytes(std::span<uint8_t> out) {
    // The kernel may give fewer bytes than asked, or be interrupted by a signal.
    while (!out.empty()) {
        const ssize_t got = ::getrandom(out.data(), out.size(), 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out = out.subspan(static_cast<size_t>(got));
    }
    return true;
}

}  // namespace Rimefold::Crypto
