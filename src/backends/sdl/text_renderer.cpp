#include "backends/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/font_set.h"
#include "backends/sdl/glyph_face.h"
#include "backends/sdl/utf8.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

// A face that opened can still fail on some glyphs (a damaged file): say so once, not per label.
void ReportUndrawnText() {
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) return;
    Log::Warning(std::string("[Engine] some text could not be drawn: ") + TTF_GetError());
}

int Floor26(int32_t v) { return static_cast<int>((v & -64) / 64); }

// A stretch of a line drawn with one face.
struct Run {
    int face = 0;
    std::string_view text;
};

struct Layout {
    std::vector<std::string_view> lines;  // into the request's text
    int width = 0;
    int lineSkip = 0;
    bool fits = true;
};

// A line measured earlier for the same request at the same size.
struct MeasuredLine {
    const char* data = nullptr;
    size_t size = 0;
    int pixelSize = 0;
    int width = 0;
};

// Buffers kept from one layout to the next: text is laid out on the main thread,
// often every frame (a score counting up), and that should not allocate.
struct Scratch {
    std::vector<Run> runs;
    std::vector<ShapedGlyph> shaped;
    Layout fitted, trial, best;
    // Wrapping and balancing measure the same stretches again and again.
    std::vector<MeasuredLine> measured;
};

Scratch& Buffers() {
    thread_local Scratch scratch;
    return scratch;
}

// Measures lines run by run at one size, with our own faces where they opened
// and SDL_ttf's where not; both measure a run alike.
class Shaper {
public:
    Shaper(FontSet& fonts, FontWeight weight, int size) : fonts_(fonts), weight_(weight), size_(size) {}

    // Splits `line` into runs of one face each.
    const std::vector<Run>& Runs(std::string_view line) {
        std::vector<Run>& runs = Buffers().runs;
        runs.clear();
        for (size_t i = 0; i < line.size();) {
            const size_t start = i;
            const int face = fonts_.FaceFor(NextCodepoint(line, i), weight_);
            if (runs.empty() || runs.back().face != face) {
                runs.push_back({face, line.substr(start, i - start)});
            } else {
                runs.back().text = std::string_view(runs.back().text.data(), runs.back().text.size() + (i - start));
            }
        }
        return runs;
    }

    int RunWidth(const Run& run) {
        if (GlyphStrike* strike = Strike(run.face)) return strike->Width(run.text);
        TTF_Font* font = fonts_.Sized(fonts_.Ttf(run.face), size_);
        int w = 0, h = 0;
        return font && TTF_SizeUTF8(font, std::string(run.text).c_str(), &w, &h) == 0 ? w : 0;
    }

    // The width of `line`, a stretch of the text being laid out.
    int Width(std::string_view line) {
        std::vector<MeasuredLine>& measured = Buffers().measured;
        for (const MeasuredLine& m : measured) {
            if (m.data == line.data() && m.size == line.size() && m.pixelSize == size_) return m.width;
        }
        int total = 0;
        for (const Run& run : Runs(line)) total += RunWidth(run);
        measured.push_back({line.data(), line.size(), size_, total});
        return total;
    }

    int Ascent(int face) {
        if (GlyphStrike* strike = Strike(face)) return strike->Ascent();
        return TTF_FontAscent(fonts_.Sized(fonts_.Ttf(face), size_));
    }
    int LineSkip() {
        const int face = fonts_.PrimaryIndex(weight_);
        if (GlyphStrike* strike = Strike(face)) return strike->LineSkip();
        return TTF_FontLineSkip(fonts_.Sized(fonts_.Ttf(face), size_));
    }

    GlyphStrike* Strike(int face) {
        if (!looked_[face]) {
            strikes_[face] = fonts_.Strike(face, size_);
            looked_[face] = true;
        }
        return strikes_[face].get();
    }
    const std::shared_ptr<GlyphStrike>& HeldStrike(int face) {
        Strike(face);
        return strikes_[face];
    }

private:
    FontSet& fonts_;
    FontWeight weight_;
    int size_;
    std::shared_ptr<GlyphStrike> strikes_[4];
    bool looked_[4] = {false, false, false, false};
};

// What an earlier request measured says nothing about this one's text.
void BeginRequest() { Buffers().measured.clear(); }

void LayOut(FontSet& fonts, const TextRequest& request, int size, Layout& layout) {
    layout.lines.clear();
    Shaper shaper(fonts, request.weight, size);
    layout.lineSkip = std::max(1, static_cast<int>(std::lround(shaper.LineSkip() * request.lineSpacing)));
    std::string_view text = request.text;
    while (true) {
        const size_t newline = text.find('\n');
        const std::string_view paragraph = text.substr(0, newline);
        if (!request.wrap || request.boxWidth <= 0) {
            layout.lines.push_back(paragraph);
        } else {
            // The line so far is paragraph[lineStart, lineEnd); words are joined by the one space between them.
            size_t lineStart = 0, lineEnd = 0;
            size_t from = 0;
            while (from <= paragraph.size()) {
                const size_t space = paragraph.find(' ', from);
                const size_t wordEnd = space == std::string_view::npos ? paragraph.size() : space;
                if (lineEnd == lineStart) {
                    lineStart = from;
                } else if (shaper.Width(paragraph.substr(lineStart, wordEnd - lineStart)) > request.boxWidth) {
                    layout.lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
                    lineStart = from;
                }
                lineEnd = wordEnd;
                if (space == std::string_view::npos) break;
                from = space + 1;
            }
            layout.lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
        }
        if (newline == std::string_view::npos) break;
        text = text.substr(newline + 1);
    }
    layout.width = 0;
    for (const std::string_view line : layout.lines) layout.width = std::max(layout.width, shaper.Width(line));
    const int height = layout.lineSkip * static_cast<int>(layout.lines.size());
    layout.fits = (request.boxWidth <= 0 || layout.width <= request.boxWidth) &&
                  (request.boxHeight <= 0 || height <= request.boxHeight);
}

// Wrapped text over several lines, broken where the lines come out most even:
// the narrowest width that still takes no more lines, so no lone word is left
// on the last one. Fits and size are those of the greedy layout.
void Balance(FontSet& fonts, const TextRequest& request, int size, Layout& layout) {
    if (!request.wrap || request.boxWidth <= 0 || layout.lines.size() < 2 || !layout.fits) return;
    Scratch& scratch = Buffers();
    Layout& trial = scratch.trial;
    Layout& best = scratch.best;
    best.lines = layout.lines;
    best.width = layout.width;
    best.lineSkip = layout.lineSkip;
    TextRequest narrower = request;
    int lo = 1;
    int hi = layout.width;
    while (lo < hi) {
        narrower.boxWidth = (lo + hi) / 2;
        LayOut(fonts, narrower, size, trial);
        if (trial.lines.size() <= layout.lines.size() && trial.width <= narrower.boxWidth) {
            hi = narrower.boxWidth;
            std::swap(best, trial);
        } else {
            lo = narrower.boxWidth + 1;
        }
    }
    best.fits = layout.fits;
    std::swap(layout, best);
}

// The layout at the request's size, or shrunk step by step until it fits when asked.
void FitLayout(FontSet& fonts, const TextRequest& request, int& size, Layout& layout) {
    size = request.pixelSize;
    LayOut(fonts, request, size, layout);
    const int minSize = std::max(1, std::min(request.minPixelSize, request.pixelSize));
    while (request.autoShrink && !layout.fits && size > minSize) {
        size = std::max(minSize, std::min(size - 1, static_cast<int>(size * 0.93f)));
        LayOut(fonts, request, size, layout);
    }
}

// The block's layout at the size it is drawn at.
const Layout& BlockLayout(FontSet& fonts, const TextRequest& request, int& size) {
    Layout& layout = Buffers().fitted;
    FitLayout(fonts, request, size, layout);
    Balance(fonts, request, size, layout);
    return layout;
}

int Column(const TextRequest& request) { return static_cast<int>(request.align) % 3; }  // 0 left, 1 centre, 2 right

int LineX(const TextRequest& request, int blockWidth, int lineWidth) {
    const int column = Column(request);
    return column == 0 ? 0 : column == 1 ? (blockWidth - lineWidth) / 2 : blockWidth - lineWidth;
}

}  // namespace

// The request holds a view of the text, so the characters must outlive it.
TextRequest TextRequestFor(const Label& label, int pixelSize, int boxWidth, int boxHeight) {
    TextRequest request;
    request.text = label.text;
    request.weight = label.weight;
    request.pixelSize = pixelSize;
    // Scales the label's minimum to pixels: fontSize 40 drawn at 60 gives 1.5, so a minFontSize of
    // 20 becomes 30.
    const float unitsToPixels = label.fontSize > 0 ? static_cast<float>(pixelSize) / label.fontSize : 1.0f;
    request.minPixelSize = std::max(1, static_cast<int>(std::lround(label.minFontSize * unitsToPixels)));
    request.autoShrink = label.autoShrink;
    request.wrap = label.wrap;
    request.boxWidth = boxWidth;
    request.boxHeight = boxHeight;
    request.align = label.align;
    request.lineSpacing = label.lineSpacing;
    return request;
}

int FittingPixelSize(FontSet& fonts, const TextRequest& request) {
    if (!fonts.Ok() || request.pixelSize < 1) return 0;
    BeginRequest();
    int size = 0;
    Layout& layout = Buffers().fitted;
    FitLayout(fonts, request, size, layout);
    return layout.fits ? size : 0;
}

SDL_Surface* RenderText(FontSet& fonts, const TextRequest& request) {
    if (request.text.empty() || !fonts.Ok() || request.pixelSize < 1) return nullptr;
    BeginRequest();
    int size = 0;
    const Layout& layout = BlockLayout(fonts, request, size);
    const int width = std::max(1, layout.width);
    const int height = std::max(1, layout.lineSkip * static_cast<int>(layout.lines.size()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    Shaper shaper(fonts, request.weight, size);
    const int ascent = shaper.Ascent(fonts.PrimaryIndex(request.weight));
    int top = 0;
    for (const std::string_view line : layout.lines) {
        int x = LineX(request, width, shaper.Width(line));
        for (const Run& run : shaper.Runs(line)) {
            TTF_Font* font = fonts.Sized(fonts.Ttf(run.face), size);
            const std::string text(run.text);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
            int advance = 0, h = 0;
            TTF_SizeUTF8(font, text.c_str(), &advance, &h);
            if (!glyphs && !text.empty()) ReportUndrawnText();
            if (glyphs) {
                // Copy, not blend: blending white onto a clear surface would darken the edges.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, top + ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &at);
                SDL_FreeSurface(glyphs);
            }
            x += advance;
        }
        top += layout.lineSkip;
    }
    return surface;
}

bool LayOutGlyphs(FontSet& fonts, const TextRequest& request, GlyphText& out) {
    out.glyphs.clear();
    out.strikes.clear();
    if (request.text.empty() || !fonts.Ok() || request.pixelSize < 1) return false;
    BeginRequest();
    int size = 0;
    const Layout& layout = BlockLayout(fonts, request, size);
    out.width = std::max(1, layout.width);
    out.height = std::max(1, layout.lineSkip * static_cast<int>(layout.lines.size()));
    if (out.width > INT16_MAX || out.height > INT16_MAX) return false;
    Shaper shaper(fonts, request.weight, size);
    const int primary = fonts.PrimaryIndex(request.weight);
    if (!shaper.Strike(primary)) return false;
    const int ascent = shaper.Ascent(primary);
    std::vector<ShapedGlyph>& shaped = Buffers().shaped;
    int strikeOf[4] = {-1, -1, -1, -1};
    int top = 0;
    for (const std::string_view line : layout.lines) {
        int x = LineX(request, out.width, shaper.Width(line));
        for (const Run& run : shaper.Runs(line)) {
            GlyphStrike* strike = shaper.Strike(run.face);
            if (!strike) return false;
            const RunExtent extent = strike->Shape(run.text, shaped);
            if (extent.width == 0) continue;  // drawn as nothing, and moves nothing on
            const int runTop = top + ascent - strike->Ascent();
            // A run's glyphs stay inside its own box and the block's.
            const int clipLeft = std::max(0, x), clipRight = std::min(out.width, x + extent.width);
            const int clipTop = std::max(0, runTop), clipBottom = std::min(out.height, runTop + extent.height);
            for (const ShapedGlyph& glyph : shaped) {
                bool failed = false;
                const GlyphStrike::Bitmap* bitmap = strike->BitmapOf(glyph.slot, failed);
                if (failed) return false;
                if (!bitmap) continue;
                const int left = x + extent.xStart + Floor26(glyph.x) + bitmap->left;
                const int upper = runTop + extent.yStart + Floor26(glyph.y) - bitmap->top;
                const int x0 = std::max(left, clipLeft), x1 = std::min(left + bitmap->at.width, clipRight);
                const int y0 = std::max(upper, clipTop), y1 = std::min(upper + bitmap->at.height, clipBottom);
                if (x0 >= x1 || y0 >= y1) continue;
                if (strikeOf[run.face] < 0) {
                    strikeOf[run.face] = static_cast<int>(out.strikes.size());
                    out.strikes.push_back(shaper.HeldStrike(run.face));
                }
                out.glyphs.push_back(
                    {static_cast<uint8_t>(strikeOf[run.face]), static_cast<int16_t>(bitmap->at.x + x0 - left),
                     static_cast<int16_t>(bitmap->at.y + y0 - upper), static_cast<int16_t>(x1 - x0),
                     static_cast<int16_t>(y1 - y0), static_cast<int16_t>(x0), static_cast<int16_t>(y0)});
            }
            x += extent.width;
        }
        top += layout.lineSkip;
    }
    return true;
}

}  // namespace Rimefold
