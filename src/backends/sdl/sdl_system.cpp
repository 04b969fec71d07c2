/*
 * Copies what SDL returns in its own memory into standard types, then frees SDL's copy, so callers
 * have nothing to release.
 */
#include "backends/sdl/sdl_system.h"

#include <SDL.h>

#include "platform/log.h"

namespace Rimefold {

std::optional<std::filesystem::path> SdlDataFolder() {
    char* path = SDL_GetPrefPath("Rimefold", "rimefold");
    if (!path) {
        Log::Warning(std::string("[Save] No data folder from the platform: ") + SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path folder = path;
    SDL_free(path);
    return folder;
}

std::vector<std::string> SdlPreferredLanguages() {
    std::vector<std::string> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return tags;
    // SDL ends the list with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string tag = l->language;
        // The country may be null; the tag is then the language alone.
        if (l->country) tag += std::string("-") + l->country;
        tags.push_back(std::move(tag));
    }
    SDL_free(locales);
    return tags;
}

}  // namespace Rimefold
