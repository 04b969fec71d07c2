/*
 * Rasterises SVG from a file or from memory into RGBA32 surfaces, measures how much of one is
 * covered, and blends one onto another. Both loaders convert to the same pixel format, which
 * CoveredShare relies on when it reads the alpha bytes directly.
 */
#include "svg_raster.h"

#include <SDL_image.h>

#include <cmath>

namespace Rimefold::Art {

SurfacePtr RasterizeSvg(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) return nullptr;
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, width, height));
    // SDL_image leaves the stream open, so it is closed here before the result is checked.
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SurfacePtr RasterizeSvgText(std::string_view svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) return nullptr;
    SurfacePtr loaded(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

double CoveredShare(const SDL_Surface& rgba) {
    if (rgba.w <= 0 || rgba.h <= 0) return 0;
    long covered = 0;
    for (int y = 0; y < rgba.h; ++y) {
        // Rows are stepped by pitch, because a surface may pad them beyond w × 4 bytes.
        const auto* row = static_cast<const Uint8*>(rgba.pixels) + static_cast<long>(y) * rgba.pitch;
        // RGBA32 keeps its bytes in R, G, B, A order on every machine.
        for (int x = 0; x < rgba.w; ++x) covered += row[x * 4 + 3] != 0;
    }
    return static_cast<double>(covered) / (static_cast<double>(rgba.w) * rgba.h);
}

}  // namespace Rimefold::Art

namespace Rimefold::Art {

void PasteCentred(SDL_Surface& canvas, SDL_Surface& picture, int cx, int cy, float opacity, SDL_Color tint) {
    SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(&picture, static_cast<Uint8>(std::lround(opacity * 255.0f)));
    SDL_SetSurfaceColorMod(&picture, tint.r, tint.g, tint.b);
    // Halves round down: a 63 pixel picture centred at 101 starts at 70.
    SDL_Rect where{cx - picture.w / 2, cy - picture.h / 2, picture.w, picture.h};
    SDL_BlitSurface(&picture, nullptr, &canvas, &where);
    // The caller may paste the same surface again, so opacity and tint must not linger on it.
    SDL_SetSurfaceAlphaMod(&picture, 255);
    SDL_SetSurfaceColorMod(&picture, 255, 255, 255);
}

}  // namespace Rimefold::Art
