/*
 * Composes a still of a 720 × 1280 game screen from the SVG art and saves it as a PNG.
 * WriteMockBoard owns the screen surface and passes one Painter to the draw functions in turn, so
 * their call order is the layer order. The painter rasterises pictures through its cache and
 * blends them onto the screen. A picture that fails is skipped and the first such name kept, so
 * drawing goes on and the failure is reported at the end.
 */
#include "mock_board.h"

#include <SDL_image.h>

#include <array>
#include <map>
#include <string_view>

#include "svg_raster.h"

namespace Rimefold::Art {

namespace {

constexpr int ScreenWidth = 720;
constexpr int ScreenHeight = 1280;
constexpr int Cell = 74;
constexpr int BoardCentreX = ScreenWidth / 2;
constexpr int BoardCentreY = 600;
constexpr float TrayScale = 0.55f;

// One character per cell, row 0 at the top: '0'-'6' a block of that tone,
// 'a' 'b' 'c' a gem of kind 1, 2, 3 on its own tone (blue, rose, gold),
// 'i' ice and 'I' thick ice over a glacier block, 'k' thick ice with its crack,
// 'g' a ghost cell of the dragged piece, '.' empty.
constexpr std::string_view Layout =
    "..2233.."
    ".00.4a.1"
    ".b0.44.1"
    "iiI...c2"
    "6kI5.333"
    "0123gggg"
    "55....46"
    "1155i.66";
constexpr int GhostTone = 5;
constexpr int GlowRow = 5;  // the ghost completes this row

// The rows stand end to end in cells, so its length must be a multiple of width: 9 characters at
// width 3 make 3 rows. Empty columns count towards the width and therefore towards the centring.
struct TrayPiece {
    std::string_view cells;  // rows of 3 characters, '#' a block, '*' the block with the gem
    int width;
    int tone;
};
constexpr std::array<TrayPiece, 3> Tray{{
    {"#..#..##.", 3, 0},
    {"##.*#.", 3, 4},
    {"###", 3, 1},
}};

// Keeps a reference to the screen, so the surface must outlive the painter. PasteCentred resets
// opacity and tint after each paste, which lets one cached block serve both solid and half-opaque
// draws.
class Painter {
public:
    Painter(std::filesystem::path artDir, SDL_Surface& screen) : artDir_(std::move(artDir)), screen_(screen) {}

    // Draws file at size × size (or its own proportions within it) centred at (x, y).
    void Draw(const std::string& file, int x, int y, int size, float opacity = 1.0f,
              SDL_Color tint = {255, 255, 255, 255}) {
        SDL_Surface* picture = Get(file, size, size);
        if (picture != nullptr) PasteCentred(screen_, *picture, x, y, opacity, tint);
    }

    void DrawCovering(const std::string& file) {
        SDL_Surface* picture = Get(file, ScreenWidth, ScreenHeight);
        if (picture != nullptr) PasteCentred(screen_, *picture, ScreenWidth / 2, ScreenHeight / 2);
    }

    const std::string& FirstMissing() const { return firstMissing_; }

private:
    // The size is part of the key because the SVG is rasterised anew for each size instead of
    // scaling a bitmap. Failures are cached as null too, so a broken file is tried once per size.
    // The returned pointer is borrowed: the cache keeps ownership.
    SDL_Surface* Get(const std::string& file, int w, int h) {
        const std::string key = file + "@" + std::to_string(w) + "x" + std::to_string(h);
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, RasterizeSvg(artDir_ / file, w, h)).first;
        if (!it->second && firstMissing_.empty()) firstMissing_ = file;
        return it->second.get();
    }

    std::filesystem::path artDir_;
    SDL_Surface& screen_;
    std::map<std::string, SurfacePtr> cache_;
    std::string firstMissing_;
};

// The middle of 8 columns lies between columns 3 and 4, hence 3.5. Column 0 is centred at 360 -
// 259 = 101 and column 7 at 619. With an even Cell the product is whole, so the cast drops
// nothing.
int CellX(int col) { return BoardCentreX + static_cast<int>((col - 3.5f) * Cell); }
int CellY(int row) { return BoardCentreY + static_cast<int>((row - 3.5f) * Cell); }

std::string BlockFile(const std::string& skin, int tone) {
    return "skins/" + skin + "/block_" + std::to_string(tone) + ".svg";
}

// Takes Layout characters that stand for a block; '.' and 'g' have no tone and must be skipped
// before the call, since the default branch would turn '.' into -2.
int ToneOf(char c) {
    switch (c) {
        case 'a': return 4;
        case 'b': return 0;
        case 'c': return 2;
        case 'i':
        case 'I':
        case 'k': return 6;
        default: return c - '0';
    }
}

void DrawBoard(Painter& paint, const std::string& skin) {
    // The panel is wider than the cells to leave room for its frame: 592 + 46 = 638 pixels, or 23
    // on each side.
    const int side = 8 * Cell + Cell * 5 / 8;
    paint.Draw("game/board_panel.svg", BoardCentreX, BoardCentreY, side);
    // Placed relative to the panel's top edge: 600 - 319 + 11 = 292.
    paint.Draw("game/board_crest.svg", BoardCentreX, BoardCentreY - side / 2 + side * 12 / 640, side);
    // The empty cells get a pass of their own, so that no cell background is painted over a
    // neighbouring block.
    for (int i = 0; i < 64; ++i) paint.Draw("game/cell.svg", CellX(i % 8), CellY(i / 8), Cell);
    for (int i = 0; i < 64; ++i) {
        const char c = Layout[static_cast<size_t>(i)];
        const int x = CellX(i % 8);
        const int y = CellY(i / 8);
        if (c == 'g') {
            paint.Draw(BlockFile(skin, GhostTone), x, y, Cell, 0.5f);
            continue;
        }
        if (c == '.') continue;
        // Blocks of a line the drop would clear show in the dragged piece's tone.
        const int tone = i / 8 == GlowRow ? GhostTone : ToneOf(c);
        paint.Draw(BlockFile(skin, tone), x, y, Cell);
        if (c == 'i') paint.Draw("game/ice.svg", x, y, Cell);
        if (c == 'I' || c == 'k') paint.Draw("game/thick_ice.svg", x, y, Cell);
        if (c == 'k') paint.Draw("game/cracks.svg", x, y, Cell);
        if (c == 'a' || c == 'b' || c == 'c') {
            // The character gives the file number: 'c' - 'a' + 1 is gem_3. At 63 pixels in a 74
            // pixel cell, the block's rim stays visible around the gem.
            paint.Draw("game/gem_" + std::to_string(c - 'a' + 1) + ".svg", x, y, Cell * 86 / 100);
        }
    }
    // Drawn last because each glow is 85 pixels wide and spills over the neighbouring cells; an
    // earlier pass would be hidden by their blocks.
    for (int col = 0; col < 8; ++col) paint.Draw("game/glow.svg", CellX(col), CellY(GlowRow), Cell * 115 / 100, 0.55f);
}

void DrawTray(Painter& paint, const std::string& skin) {
    // 74 × 0.55 is cut to 40 whole pixels, so neighbouring blocks in a piece are exactly 40 apart.
    const int cell = static_cast<int>(Cell * TrayScale);
    const int trayY = BoardCentreY + 4 * Cell + 150;
    for (size_t slot = 0; slot < Tray.size(); ++slot) {
        const TrayPiece& piece = Tray[slot];
        const int rows = static_cast<int>(piece.cells.size()) / piece.width;
        // Centres the pieces in three equal thirds of the screen: x = 120, 360 and 600.
        const int slotX = ScreenWidth * (1 + 2 * static_cast<int>(slot)) / 6;
        for (size_t i = 0; i < piece.cells.size(); ++i) {
            const char c = piece.cells[i];
            if (c == '.') continue;
            const int col = static_cast<int>(i) % piece.width;
            const int row = static_cast<int>(i) / piece.width;
            // Offsets run from the middle of the piece. With 3 columns they are -40, 0 and 40;
            // with 2 rows, -20 and 20.
            const int x = slotX + static_cast<int>((col - (piece.width - 1) / 2.0f) * cell);
            const int y = trayY + static_cast<int>((row - (rows - 1) / 2.0f) * cell);
            paint.Draw(BlockFile(skin, piece.tone), x, y, cell);
            if (c == '*') paint.Draw("game/gem_1.svg", x, y, cell * 86 / 100);
        }
    }
}

// The scene puts these icons on white round button faces; the toggle knob stands in
// for a face here.
void DrawButtons(Painter& paint) {
    paint.Draw("ui/toggle_knob.svg", 80, 90, 110);
    paint.Draw("game/pause.svg", 80, 90, 66);
    paint.Draw("game/coin.svg", ScreenWidth - 190, 90, 60);
    paint.Draw("game/star_filled.svg", 280, 210, 70);
    paint.Draw("game/star_filled.svg", 360, 190, 84);
    paint.Draw("game/star_empty.svg", 440, 210, 70);
    constexpr int Side = 100;
    const int y = BoardCentreY + 4 * Cell + 320;
    const std::array<std::string, 3> boosters{"turn", "pick", "refresh"};
    for (size_t i = 0; i < boosters.size(); ++i) {
        // The middle booster sits on the screen's centre line, its neighbours 140 pixels to either
        // side: 220, 360 and 500.
        const int x = ScreenWidth / 2 + (static_cast<int>(i) - 1) * 140;
        paint.Draw("ui/toggle_knob.svg", x, y, Side + 10);
        paint.Draw("game/booster_" + boosters[i] + ".svg", x, y, Side * 96 / 136);
    }
    // The badge and the tick overlap the upper right of the first two boosters, and the lock
    // covers the third, so they must follow the loop that draws the faces.
    paint.Draw("game/badge_plus.svg", ScreenWidth / 2 - 140 + 38, y - 38, 44);
    paint.Draw("game/tick.svg", ScreenWidth / 2 + 38, y - 38, 44);
    paint.Draw("game/icon_lock.svg", ScreenWidth / 2 + 140, y, Side * 70 / 136);
    paint.Draw("game/home.svg", ScreenWidth - 80, 90, 66);
}

// A frozen moment of the effects: a cleared violet block bursting into flakes and
// blooms (its tone lightened toward white, as the board view tints them), white ice
// shards, a cheer's sparkles and stars, and confetti in the burst's colours.
void DrawParticles(Painter& paint) {
    constexpr SDL_Color Violet{142, 93, 243, 255};
    auto lightened = [](SDL_Color c) {
        // Moves each channel 55% of the way to 255, rounding down: violet's 142, 93, 243 become
        // 204, 182, 249.
        auto up = [](Uint8 v) { return static_cast<Uint8>(v + (255 - v) * 0.55f); };
        return SDL_Color{up(c.r), up(c.g), up(c.b), 255};
    };
    const SDL_Color petal = lightened(Violet);
    // The centre of row 4, just above the glowing row.
    const int y = CellY(GlowRow) - Cell;
    paint.Draw("game/flake.svg", CellX(6) - 20, y - 10, 28, 1.0f, petal);
    paint.Draw("game/bloom.svg", CellX(6) + 26, y + 4, 30, 1.0f, petal);
    paint.Draw("game/flake.svg", CellX(7) + 6, y - 30, 22, 0.8f, petal);
    paint.Draw("game/shard.svg", CellX(1) - 10, CellY(4) - 40, 24);
    paint.Draw("game/shard.svg", CellX(1) + 24, CellY(4) - 54, 18);
    paint.Draw("game/shard.svg", CellX(1) + 4, CellY(4) - 70, 14, 0.8f);
    constexpr SDL_Color Cheer{179, 230, 255, 255};
    paint.Draw("game/star.svg", 560, 230, 48, 1.0f, SDL_Color{255, 217, 77, 255});
    paint.Draw("game/sparkle.svg", 610, 190, 40, 1.0f, Cheer);
    paint.Draw("game/sparkle.svg", 520, 180, 30, 0.8f, Cheer);
    constexpr std::array<SDL_Color, 6> Confetti{{{255, 72, 88, 255},
                                                 {38, 200, 90, 255},
                                                 {255, 200, 30, 255},
                                                 {50, 140, 255, 255},
                                                 {170, 90, 255, 255},
                                                 {255, 120, 200, 255}}};
    for (int i = 0; i < 12; ++i) {
        const std::string file = "game/confetti_" + std::to_string(1 + i % 4) + ".svg";
        // The x step of 57 spreads the pieces from 40 to 667, and the remainder scatters them
        // between y 211 and 300: i = 3 gives 300 - 21 = 279. Four shapes against six colours
        // repeat only after 12 pieces, so no two are alike.
        paint.Draw(file, 40 + i * 57, 300 - (i * 37) % 90, 30, 1.0f, Confetti[static_cast<size_t>(i) % Confetti.size()]);
    }
}

}  // namespace

std::string WriteMockBoard(const std::filesystem::path& artDir, const std::string& skin, const std::string& backdrop,
                           const std::filesystem::path& out) {
    SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!screen) return std::string("cannot make the screen: ") + SDL_GetError();
    // An opaque black base keeps the PNG free of transparency wherever the backdrop is missing,
    // translucent or does not reach.
    SDL_FillRect(screen.get(), nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    Painter paint(artDir, *screen);
    paint.DrawCovering("backdrops/" + backdrop + ".svg");
    DrawButtons(paint);
    DrawBoard(paint, skin);
    DrawTray(paint, skin);
    DrawParticles(paint);
    // The picture is saved before missing files are reported, so an incomplete board can still be
    // looked at. A failed save takes precedence over a missing picture.
    if (IMG_SavePNG(screen.get(), out.string().c_str()) != 0) return "cannot write " + out.string() + ": " + IMG_GetError();
    if (!paint.FirstMissing().empty()) return "missing or broken picture " + paint.FirstMissing();
    return {};
}

}  // namespace Rimefold::Art
