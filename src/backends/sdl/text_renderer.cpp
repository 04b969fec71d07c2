#include "backends/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/font_set.h"
#include "platform/log.h"

namespace Rimefold {
namespace {

// A face that opened can still fail on some glyphs (a damaged file): say so once, not per label.
void ReportUndrawnText() {
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) return;
    Log::Warning(std::string("[Engine] some text could not be drawn: ") + TTF_GetError());
}

// Decodes one UTF-8 character at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

struct Run {
    TTF_Font* font = nullptr;
    std::string text;
};

class Shaper {
public:
    Shaper(FontSet& fonts, FontWeight weight, int size) : fonts_(fonts), weight_(weight), size_(size) {}

    // Splits `line` into runs of one face each.
    std::vector<Run> Runs(std::string_view line) {
        std::vector<Run> runs;
        for (size_t i = 0; i < line.size();) {
            const size_t start = i;
            const char32_t cp = NextCodepoint(line, i);
            TTF_Font* font = fonts_.FontFor(cp, weight_, size_);
            if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
            runs.back().text.append(line.substr(start, i - start));
        }
        return runs;
    }

    int Width(std::string_view line) {
        int total = 0;
        for (const Run& run : Runs(line)) {
            int w = 0, h = 0;
            fonts_.Sized(run.font, size_);
            if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) total += w;
        }
        return total;
    }

private:
    FontSet& fonts_;
    FontWeight weight_;
    int size_;
};

struct Layout {
    std::vector<std::string> lines;
    int width = 0;
    int lineSkip = 0;
    bool fits = true;
};

Layout LayOut(FontSet& fonts, const TextRequest& request, int size) {
    Layout layout;
    Shaper shaper(fonts, request.weight, size);
    TTF_Font* primary = fonts.Primary(request.weight, size);
    layout.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(primary) * request.lineSpacing)));
    std::string_view text = request.text;
    while (true) {
        const size_t newline = text.find('\n');
        const std::string_view paragraph = text.substr(0, newline);
        if (!request.wrap || request.boxWidth <= 0) {
            layout.lines.emplace_back(paragraph);
        } else {
            std::string line;
            size_t from = 0;
            while (from <= paragraph.size()) {
                const size_t space = paragraph.find(' ', from);
                const std::string_view word = paragraph.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && shaper.Width(candidate) > request.boxWidth) {
                    layout.lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                if (space == std::string_view::npos) break;
                from = space + 1;
            }
            layout.lines.push_back(line);
        }
        if (newline == std::string_view::npos) break;
        text = text.substr(newline + 1);
    }
    for (const std::string& line : layout.lines) layout.width = std::max(layout.width, shaper.Width(line));
    const int height = layout.lineSkip * static_cast<int>(layout.lines.size());
    layout.fits = (request.boxWidth <= 0 || layout.width <= request.boxWidth) &&
                  (request.boxHeight <= 0 || height <= request.boxHeight);
    return layout;
}

// Wrapped text over several lines, broken where the lines come out most even:
// the narrowest width that still takes no more lines, so no lone word is left
// on the last one. Fits and size are those of the greedy layout.
Layout Balance(FontSet& fonts, const TextRequest& request, int size, Layout greedy) {
    if (!request.wrap || request.boxWidth <= 0 || greedy.lines.size() < 2 || !greedy.fits) return greedy;
    TextRequest narrower = request;
    int lo = 1;
    int hi = greedy.width;
    Layout best = greedy;
    while (lo < hi) {
        narrower.boxWidth = (lo + hi) / 2;
        Layout trial = LayOut(fonts, narrower, size);
        if (trial.lines.size() <= greedy.lines.size() && trial.width <= narrower.boxWidth) {
            hi = narrower.boxWidth;
            best = std::move(trial);
        } else {
            lo = narrower.boxWidth + 1;
        }
    }
    best.fits = greedy.fits;
    return best;
}

// The layout at the request's size, or shrunk step by step until it fits when asked.
Layout FitLayout(FontSet& fonts, const TextRequest& request, int& size) {
    size = request.pixelSize;
    Layout layout = LayOut(fonts, request, size);
    const int minSize = std::max(1, std::min(request.minPixelSize, request.pixelSize));
    while (request.autoShrink && !layout.fits && size > minSize) {
        size = std::max(minSize, std::min(size - 1, static_cast<int>(size * 0.93f)));
        layout = LayOut(fonts, request, size);
    }
    return layout;
}

}  // namespace

TextRequest TextRequestFor(const Label& label, int pixelSize, int boxWidth, int boxHeight) {
    TextRequest request;
    request.text = label.text;
    request.weight = label.weight;
    request.pixelSize = pixelSize;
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
    int size = 0;
    return FitLayout(fonts, request, size).fits ? size : 0;
}

SDL_Surface* RenderText(FontSet& fonts, const TextRequest& request) {
    if (request.text.empty() || !fonts.Ok() || request.pixelSize < 1) return nullptr;
    int size = 0;
    Layout fitted = FitLayout(fonts, request, size);
    const Layout layout = Balance(fonts, request, size, std::move(fitted));
    const int width = std::max(1, layout.width);
    const int height = std::max(1, layout.lineSkip * static_cast<int>(layout.lines.size()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const int column = static_cast<int>(request.align) % 3;  // 0 left, 1 centre, 2 right
    TTF_Font* primary = fonts.Primary(request.weight, size);
    const int ascent = TTF_FontAscent(primary);
    Shaper shaper(fonts, request.weight, size);
    int top = 0;
    for (const std::string& line : layout.lines) {
        const int lineWidth = shaper.Width(line);
        int x = column == 0 ? 0 : column == 1 ? (width - lineWidth) / 2 : width - lineWidth;
        for (const Run& run : shaper.Runs(line)) {
            fonts.Sized(run.font, size);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            int advance = 0, h = 0;
            TTF_SizeUTF8(run.font, run.text.c_str(), &advance, &h);
            if (!glyphs && !run.text.empty()) ReportUndrawnText();
            if (glyphs) {
                // Copy, not blend: blending white onto a clear surface would darken the edges.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, top + ascent - TTF_FontAscent(run.font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &at);
                SDL_FreeSurface(glyphs);
            }
            x += advance;
        }
        top += layout.lineSkip;
    }
    return surface;
}

}  // namespace Rimefold
