// A pasted transfer code, as the settings read it. The first byte says what the
// rest is: the pasted text itself, or a record's JSON made into a code that is
// whole and signed here as the game signs it, so that the reading behind the
// signature is reached too. A code that reads must come back the same after
// being written again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/player_data_json.h"
#include "data/save_envelope.h"
#include "data/transfer_code.h"
#include "fuzz/fuzz_support.h"
#include "platform/crypto.h"

namespace {

using namespace Rimefold;

const SaveEnvelope& Envelope() {
    static const SaveEnvelope envelope("fuzzing-secret", "fuzzsfx");
    return envelope;
}

// The code of json, whole: this build's key, the signed record, the check over both.
std::string WholeCode(std::string_view json) {
    const std::string any = TransferCode::Write(PlayerData{}, Envelope());
    const size_t keyEnd = any.find('-', std::string("RIMEFOLD-1-").size());
    std::string code = any.substr(0, keyEnd + 1) + Envelope().Encode(json);
    const Crypto::Digest digest = Crypto::Sha256(Crypto::BytesOf(code));
    char check[9];
    std::snprintf(check, sizeof check, "%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3]);
    return code + "-" + check;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Fuzz::SilenceLog();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view rest = Fuzz::Text(data + 1, size - 1);
    const std::string text = data[0] % 2 == 0 ? std::string(rest) : WholeCode(rest);
    const TransferCode::Reading reading = TransferCode::Read(text, Envelope());
    if (reading.record.has_value() != (reading.outcome == TransferCode::Outcome::Read)) std::abort();
    if (!reading.record) return 0;
    const TransferCode::Reading again =
        TransferCode::Read(TransferCode::Write(*reading.record, Envelope()), Envelope());
    if (!again.record || PlayerDataToJson(*again.record) != PlayerDataToJson(*reading.record)) std::abort();
    return 0;
}
