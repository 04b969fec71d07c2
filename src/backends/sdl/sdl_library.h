// SdlLibrary: keeps SDL, SDL_ttf and SDL_image initialised while any user
// holds one (reference counted, main thread only). Subsystems are opened on
// demand, so a headless frame needs no video or audio device.
#pragma once

#include <cstdint>

namespace Rimefold {

class SdlLibrary {
public:
    // `subsystems` are SDL_INIT_* flags; 0 for the libraries alone (software drawing).
    explicit SdlLibrary(uint32_t subsystems = 0);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    // False when SDL or a requested subsystem failed to start (logged).
    bool Ok() const { return ok_; }

private:
    uint32_t subsystems_ = 0;
    bool ok_ = false;
};

}  // namespace Rimefold
