// SdlVibrator: the phone's vibration motor through SDL's haptic API (SDL maps
// Android's vibrator service to a haptic device, with amplitude on Android 8.0
// and later), and the choice of vibrator for the platform the game runs on.
//
// Header-only so that the audio layer's Haptics stays free of SDL: only the
// program's main includes this, to hand PlatformVibrators() to Haptics.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/silent_vibrator.h"
#include "engine/vibrator.h"

namespace Rimefold {

class SdlVibrator final : public Vibrator {
public:
    // The first haptic device that can rumble, or null when the device has none.
    // Throws VibratorError when SDL's haptic subsystem cannot start.
    static std::unique_ptr<Vibrator> Open() {
        if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            throw VibratorError(SDL_GetError());
        }
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (haptic == nullptr) continue;
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                return std::unique_ptr<Vibrator>(new SdlVibrator(haptic));
            }
            SDL_HapticClose(haptic);
        }
        return nullptr;
    }

    ~SdlVibrator() override { SDL_HapticClose(haptic_); }
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    void Vibrate(HapticPulse pulse) override {
        // SDL's strength is 0 … 1; older phones ignore it and vibrate at their fixed strength.
        const float strength = std::clamp(static_cast<float>(pulse.amplitude) / 255.0f, 0.0f, 1.0f);
        if (SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(std::max(0, pulse.milliseconds))) != 0) {
            throw VibratorError(SDL_GetError());
        }
    }

private:
    explicit SdlVibrator(SDL_Haptic* haptic) : haptic_(haptic) {}
    SDL_Haptic* haptic_;
};

// What Haptics::UseVibrators should get: the phone's vibrator on Android and iOS;
// on desktops, where a rumbling game controller would be a surprise, silence.
inline VibratorLookup PlatformVibrators() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(__IPHONEOS__))
    return [] { return SdlVibrator::Open(); };
#else
    return []() -> std::unique_ptr<Vibrator> { return std::make_unique<SilentVibrator>(); };
#endif
}

}  // namespace Rimefold
