// Rasterising one SVG file the way the game does (SDL_image, NanoSVG inside).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace Rimefold::Art {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture scaled to fit inside width × height, keeping its proportions,
// converted to RGBA32. Null when the file cannot be read or parsed.
SurfacePtr RasterizeSvg(const std::filesystem::path& file, int width, int height);
// The same for SVG text made in code.
SurfacePtr RasterizeSvgText(std::string_view svg, int width, int height);

// Share of pixels (0 to 1) whose alpha is above zero; 0 means nothing was drawn.
double CoveredShare(const SDL_Surface& rgba);

}  // namespace Rimefold::Art

namespace Rimefold::Art {

// Blends picture onto canvas with its centre at (cx, cy), at the given opacity (0 to 1),
// multiplied by tint the way the game tints a sprite with an image colour.
void PasteCentred(SDL_Surface& canvas, SDL_Surface& picture, int cx, int cy, float opacity = 1.0f,
                  SDL_Color tint = {255, 255, 255, 255});

}  // namespace Rimefold::Art
