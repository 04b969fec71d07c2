/*
 * Plays one pulse at a time through a single HapticsState that all the static functions share.
 * Play passes the On gate, gets the vibrator from TheVibrator, which looks it up on first use, and
 * sends the pulse. Whatever is thrown on the way ends in Fail, which closes the gate.
 */
#include "audio/haptics.h"

#include <memory>
#include <string>

#include "audio/player_settings.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

struct HapticsState {
    bool failed = false;
    std::unique_ptr<Vibrator> vibrator;
    VibratorLookup lookup;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

void Haptics::UseVibrators(VibratorLookup lookup) {
    State() = HapticsState{};
    State().lookup = std::move(lookup);
}

bool Haptics::On() { return !State().failed && PlayerSettings::VibrationOn(); }

Vibrator* Haptics::TheVibrator() {
    HapticsState& state = State();
    // A lookup that returns null is not remembered, so the next Play asks again.
    if (!state.vibrator && state.lookup) state.vibrator = state.lookup();
    return state.vibrator.get();
}

void Haptics::Fail(const std::exception& e) {
    State().failed = true;
    Log::Warning(std::string("[Haptics] Vibration doesn't work on this device, it stays off until the next start: ") +
                 e.what());
}

void Haptics::Play(HapticStrength s) {
    if (!On()) return;
    try {
        Vibrator* vibrator = TheVibrator();
        if (!vibrator) return;
        vibrator->Vibrate(PulseFor(s));
    } catch (const std::exception& e) {
        Fail(e);
    } catch (...) {
        Fail(VibratorError("unknown error"));
    }
}

}  // namespace Rimefold
