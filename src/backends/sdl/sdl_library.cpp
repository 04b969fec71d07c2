/*
 * Counts living SdlLibrary objects in `users`: the first one starts the libraries and the last one
 * to go shuts them down. Between those points each object opens and closes its own subsystems.
 */
#include "backends/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/log.h"

namespace Rimefold {
namespace {
int users = 0;
}

SdlLibrary::SdlLibrary(uint32_t subsystems) : subsystems_(subsystems) {
    if (users++ == 0) {
        SDL_SetMainReady();
        if (SDL_Init(0) != 0) Log::Error(std::string("[Engine] SDL failed to start: ") + SDL_GetError());
        if (TTF_Init() != 0) Log::Error(std::string("[Engine] SDL_ttf failed to start: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    }
    ok_ = true;
    if (subsystems_ != 0 && SDL_InitSubSystem(subsystems_) != 0) {
        Log::Error(std::string("[Engine] SDL subsystem failed to start: ") + SDL_GetError());
        // Zeroed so that the destructor does not close a subsystem this object never opened.
        subsystems_ = 0;
        ok_ = false;
    }
}

SdlLibrary::~SdlLibrary() {
    // Comes before the count drops, because SDL_Quit must be the last call to SDL.
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
    if (--users == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

}  // namespace Rimefold
