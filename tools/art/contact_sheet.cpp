/*
 * Lists the SVG files, works out a grid from their number and the picture size, then fills one
 * cell per file: checkerboard, picture, label. The grid index drawn in the label is the one
 * printed to stdout, so either can be matched to a file. A missing font or a broken picture does
 * not stop the run; only an empty list, a sheet that cannot be made or a failed save ends it
 * without a PNG.
 */
#include "contact_sheet.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "art_files.h"
#include "svg_raster.h"

namespace Rimefold::Art {

namespace {

constexpr int Gap = 10;
constexpr int LabelHeight = 30;
constexpr int MinCellWidth = 132;  // room for a readable file name under small pictures
constexpr int SheetWidth = 1800;

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// Colours are counted from the area's own corner, so each picture gets the same pattern wherever
// its cell lies. Squares at the right and bottom are cut to the area: a 20 pixel edge gets squares
// of 8, 8 and 4.
void FillChecker(SDL_Surface& s, const SDL_Rect& area) {
    constexpr int Square = 8;
    for (int y = area.y; y < area.y + area.h; y += Square) {
        for (int x = area.x; x < area.x + area.w; x += Square) {
            const bool dark = ((x - area.x) / Square + (y - area.y) / Square) % 2 == 0;
            SDL_Rect r{x, y, std::min(Square, area.x + area.w - x), std::min(Square, area.y + area.h - y)};
            SDL_FillRect(&s, &r, dark ? SDL_MapRGB(s.format, 58, 70, 92) : SDL_MapRGB(s.format, 82, 96, 120));
        }
    }
}

void DrawLabel(SDL_Surface& sheet, TTF_Font* font, const std::string& text, const SDL_Rect& area) {
    if (font == nullptr) return;
    SurfacePtr label(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{230, 238, 250, 255},
                                                    static_cast<Uint32>(area.w)));
    if (!label) return;
    // A long name wraps to the area's width, and lines beyond its height are cut off. The cut
    // comes from the source rectangle, because SDL_BlitSurface ignores the size in the destination
    // one.
    SDL_Rect where{area.x, area.y, std::min(label->w, area.w), std::min(label->h, area.h)};
    SDL_Rect from{0, 0, where.w, where.h};
    SDL_BlitSurface(label.get(), &from, &sheet, &where);
}

}  // namespace

std::string WriteContactSheet(const std::filesystem::path& artDir, int size, const std::filesystem::path& fontFile,
                              const std::filesystem::path& out) {
    const std::vector<std::filesystem::path> files = ListSvgFiles(artDir);
    if (files.empty()) return "no SVG files under " + artDir.string();

    const int cellWidth = std::max(size, MinCellWidth);
    const int columns = std::max(1, SheetWidth / (cellWidth + Gap));
    // Rounds up so that a part-filled last row still gets its space. At size 96 a cell is 132
    // wide, so there are 1800 / 142 = 12 columns, and 30 files need (30 + 11) / 12 = 3 rows.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    const int cellHeight = size + LabelHeight;
    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, Gap + columns * (cellWidth + Gap), Gap + rows * (cellHeight + Gap),
                                                    32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) return std::string("cannot make the sheet: ") + SDL_GetError();
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 24, 30, 42));

    // The font is closed when this function returns, which has to come before TTF_Quit in main.
    std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(fontFile.string().c_str(), 11));
    if (!font) std::fprintf(stderr, "rimefold-art-sheet: no labels, font %s: %s\n", fontFile.string().c_str(), TTF_GetError());

    std::string failures;
    for (size_t i = 0; i < files.size(); ++i) {
        const int x = Gap + static_cast<int>(i % columns) * (cellWidth + Gap);
        const int y = Gap + static_cast<int>(i / columns) * (cellHeight + Gap);
        const SDL_Rect pictureArea{x + (cellWidth - size) / 2, y, size, size};
        FillChecker(*sheet, pictureArea);
        std::string name = files[i].generic_string();
        // Cutting four characters relies on ListSvgFiles returning only names that end in ".svg".
        name.resize(name.size() - 4);  // drop ".svg"
        std::printf("%3zu  %s\n", i, files[i].generic_string().c_str());

        SurfacePtr picture = RasterizeSvg(artDir / files[i], size, size);
        if (!picture) {
            SDL_FillRect(sheet.get(), &pictureArea, SDL_MapRGB(sheet->format, 200, 30, 60));
            failures += ' ';
            failures += files[i].generic_string();
        } else {
            PasteCentred(*sheet, *picture, pictureArea.x + size / 2, pictureArea.y + size / 2);
        }
        std::string label = std::to_string(i);
        label += ' ';
        label += name;
        DrawLabel(*sheet, font.get(), label, SDL_Rect{x, y + size + 2, cellWidth, LabelHeight - 2});
    }
    if (IMG_SavePNG(sheet.get(), out.string().c_str()) != 0) return "cannot write " + out.string() + ": " + IMG_GetError();
    // Checked after saving, so the sheet with its red cells exists even when this error is
    // returned.
    if (!failures.empty()) return "these files did not rasterise:" + failures;
    return {};
}

}  // namespace Rimefold::Art
