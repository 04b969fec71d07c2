// SdlAudioDevice: plays the engine's mixer through the default SDL audio
// device (48 kHz stereo float). Without a device the game runs silently.
#pragma once

#include <cstdint>

#include "backends/sdl/sdl_library.h"

namespace Rimefold {

class SdlAudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Ok() const { return device_ != 0; }

private:
    SdlLibrary library_;
    uint32_t device_ = 0;
};

}  // namespace Rimefold
