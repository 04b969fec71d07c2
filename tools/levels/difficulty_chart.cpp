/*
 * Builds the chart as one growing string of SVG elements. DifficultyChartSvg first finds the
 * lowest rate over all runs, because the axes shared by the drawing steps depend on it. It then
 * draws frame, floors, curves and legend in that order; SVG paints later elements over earlier
 * ones, so the order of calls decides what stays visible. The chapter bands and the end of the 95
 * % line come from the first run, while each curve computes its own chapter means.
 */
#include "difficulty_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "chapter_summary.h"
#include "pack_layout.h"

namespace Rimefold {

namespace {

constexpr double Width = 1200;
constexpr double Height = 560;
constexpr double Left = 80;
constexpr double Right = 40;
constexpr double Top = 96;
constexpr double Bottom = 70;
constexpr double PlotWidth = Width - Left - Right;
constexpr double PlotHeight = Height - Top - Bottom;

constexpr std::array<std::string_view, 4> SeriesColours = {"#1d5fa6", "#e07b39", "#3a9a6a", "#8a4fb8"};

struct Canvas {
    std::string svg;

    // Formats into a fixed buffer, so one call adds at most 511 characters and anything longer is
    // cut. The arguments reach snprintf unchecked and must match the format; a string_view has to
    // be passed as an int length and a pointer for %.*s.
    void Add(const char* format, auto... args) {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, format, args...);
        svg += buffer;
    }
};

// Levels across, win rate up. The rate axis starts at the tenth below the lowest rate
// drawn, so the curve fills the picture instead of hugging its top.
class Axes {
public:
    // Counting at least one level keeps Step from dividing by zero. A lowest rate of 0.43 gives
    // 0.38, then floor(3.8) / 10 = 0.3 as the axis bottom; the cap of 0.5 keeps the 60 % floor
    // inside the plot even when all rates are high.
    Axes(int32_t levels, double lowestRate)
        : levels_(std::max(1, levels)), bottom_(std::clamp(std::floor((lowestRate - 0.05) * 10) / 10, 0.0, 0.5)) {}

    // Centre of level n's column.
    double X(double n) const { return Left + (n - 0.5) * Step(); }
    // Pixel rows grow downwards, so rate 1 lands on Top and bottom_ on Top + PlotHeight; with
    // bottom_ at 0.5, a rate of 0.75 gives 96 + 0.5 * 394 = 293.
    double Y(double rate) const { return Top + (1.0 - rate) / (1.0 - bottom_) * PlotHeight; }
    double Step() const { return PlotWidth / levels_; }
    double Bottom() const { return bottom_; }

private:
    int32_t levels_;
    double bottom_;
};

void DrawFrame(Canvas& c, const Axes& axes, int32_t levels, const std::vector<ChapterSummary>& chapters) {
    c.Add("<rect width='%.0f' height='%.0f' fill='#f5f9fd'/>\n", Width, Height);
    c.Add("<text x='%.0f' y='36' font-size='22' font-weight='bold' fill='#1b2b4d'>"
          "Level pack difficulty: how often the bot wins each level</text>\n",
          Left);
    for (const ChapterSummary& ch : chapters) {
        // X gives column centres, so half a step on each side widens the band to whole columns and
        // neighbouring chapters meet without a gap. With 60 levels a step is 18, and a chapter of
        // levels 1 to 10 spans 80 to 260.
        const double x0 = axes.X(ch.first) - axes.Step() / 2;
        const double x1 = axes.X(ch.last) + axes.Step() / 2;
        c.Add("<rect x='%.1f' y='%.0f' width='%.1f' height='%.0f' fill='%s'/>\n", x0, Top, x1 - x0, PlotHeight,
              ch.chapter % 2 == 1 ? "#e6eef7" : "#f0f5fb");
        c.Add("<text x='%.1f' y='%.0f' font-size='14' text-anchor='middle' fill='#4a5d80'>chapter %d</text>\n",
              (x0 + x1) / 2, Top - 10, ch.chapter);
    }
    // Counted in whole percent, so no rounding error builds up and the 100 % line is reached;
    // lround guards against a product just under the whole number. A bottom of 0.3 gives lines at
    // 30, 40 and so on to 100.
    for (int32_t p = static_cast<int32_t>(std::lround(axes.Bottom() * 100)); p <= 100; p += 10) {
        const double y = axes.Y(p / 100.0);
        c.Add("<line x1='%.0f' y1='%.1f' x2='%.0f' y2='%.1f' stroke='#c9d6e6' stroke-width='1'/>\n", Left, y,
              Width - Right, y);
        c.Add("<text x='%.0f' y='%.1f' font-size='13' text-anchor='end' fill='#4a5d80'>%d%%</text>\n", Left - 8,
              y + 4, p);
    }
    for (int32_t n = 1; n <= levels; ++n) {
        if (!PackLayout::IsHard(n)) continue;
        const double x = axes.X(n);
        c.Add("<line x1='%.1f' y1='%.0f' x2='%.1f' y2='%.0f' stroke='#9fb3cc' stroke-dasharray='3 4'/>\n", x, Top,
              x, Top + PlotHeight);
        c.Add("<text x='%.1f' y='%.0f' font-size='12' text-anchor='middle' fill='#4a5d80'>%d</text>\n", x,
              Top + PlotHeight + 18, n);
    }
    c.Add("<text x='%.0f' y='%.0f' font-size='13' text-anchor='middle' fill='#4a5d80'>level (dashed: the hard "
          "level that closes every ten)</text>\n",
          Left + PlotWidth / 2, Height - 22);
    c.Add("<text x='22' y='%.0f' font-size='13' text-anchor='middle' fill='#4a5d80' "
          "transform='rotate(-90 22 %.0f)'>wins</text>\n",
          Top + PlotHeight / 2, Top + PlotHeight / 2);
}

// The floors the pack promises at the strongest skill: 60 % everywhere, 95 % in chapter 1.
void DrawFloors(Canvas& c, const Axes& axes, const std::vector<ChapterSummary>& chapters) {
    c.Add("<line x1='%.0f' y1='%.1f' x2='%.0f' y2='%.1f' stroke='#c0392b' stroke-width='1.5' "
          "stroke-dasharray='8 5'/>\n",
          Left, axes.Y(0.6), Width - Right, axes.Y(0.6));
    c.Add("<text x='%.0f' y='%.1f' font-size='12' text-anchor='end' fill='#c0392b'>60%% floor</text>\n",
          Width - Right - 4, axes.Y(0.6) - 5);
    if (chapters.empty()) return;
    const double x1 = axes.X(chapters.front().last) + axes.Step() / 2;
    c.Add("<line x1='%.0f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#2e8b57' stroke-width='1.5' "
          "stroke-dasharray='8 5'/>\n",
          Left, axes.Y(0.95), x1, axes.Y(0.95));
}

void DrawSeries(Canvas& c, const Axes& axes, const SkillRun& run, std::string_view colour) {
    // The wide, faint mean bars go first so that the curve and its dots are painted over them.
    for (const ChapterSummary& ch : SummariseChapters(run.stats)) {
        const double y = axes.Y(ch.meanWinRate);
        c.Add("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%.*s' stroke-width='6' "
              "stroke-opacity='0.18' stroke-linecap='round'/>\n",
              axes.X(ch.first), y, axes.X(ch.last), y, static_cast<int>(colour.size()), colour.data());
    }
    std::string points;
    char point[48];
    for (const LevelStats& s : run.stats) {
        std::snprintf(point, sizeof point, "%.1f,%.1f ", axes.X(s.number), axes.Y(s.WinRate()));
        points += point;
    }
    c.Add("<polyline fill='none' stroke='%.*s' stroke-width='2.2' stroke-linejoin='round' points='",
          static_cast<int>(colour.size()), colour.data());
    // Appended directly, as the list of points grows with the level count and would outgrow Add's
    // buffer.
    c.svg += points;
    c.svg += "'/>\n";
    for (const LevelStats& s : run.stats) {
        const bool hard = PackLayout::IsHard(s.number);
        c.Add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%.*s' stroke='%s' stroke-width='%.1f'>"
              "<title>level %d: %.0f%% won at skill %.2f</title></circle>\n",
              axes.X(s.number), axes.Y(s.WinRate()), hard ? 6.0 : 2.6, static_cast<int>(colour.size()),
              colour.data(), hard ? "#1b2b4d" : "none", hard ? 2.0 : 0.0, s.number, s.WinRate() * 100,
              run.skill);
    }
}

void DrawLegend(Canvas& c, const std::vector<SkillRun>& runs) {
    double x = Left;
    const double y = 62;
    for (size_t i = 0; i < runs.size(); ++i) {
        // The same index and wrap-around as in DifficultyChartSvg, which ties each entry to its
        // curve; a fifth run would share the first colour.
        const std::string_view colour = SeriesColours[i % SeriesColours.size()];
        c.Add("<line x1='%.0f' y1='%.0f' x2='%.0f' y2='%.0f' stroke='%.*s' stroke-width='3'/>\n", x, y, x + 28, y,
              static_cast<int>(colour.size()), colour.data());
        c.Add("<text x='%.0f' y='%.0f' font-size='14' fill='#1b2b4d'>bot skill %.2f</text>\n", x + 36, y + 5,
              runs[i].skill);
        x += 170;
    }
    c.Add("<circle cx='%.0f' cy='%.0f' r='6' fill='#ffffff' stroke='#1b2b4d' stroke-width='2'/>\n", x + 8, y);
    c.Add("<text x='%.0f' y='%.0f' font-size='14' fill='#1b2b4d'>hard level</text>\n", x + 22, y + 5);
    x += 130;
    // This sample repeats the first series colour as a literal, so it has to change together with
    // SeriesColours.
    c.Add("<line x1='%.0f' y1='%.0f' x2='%.0f' y2='%.0f' stroke='#1d5fa6' stroke-width='6' "
          "stroke-opacity='0.18'/>\n",
          x, y, x + 28, y);
    c.Add("<text x='%.0f' y='%.0f' font-size='14' fill='#1b2b4d'>chapter mean</text>\n", x + 36, y + 5);
}

}  // namespace

std::string DifficultyChartSvg(const std::vector<SkillRun>& runs) {
    const int32_t levels = runs.empty() ? 0 : static_cast<int32_t>(runs.front().stats.size());
    double lowest = 1.0;
    for (const SkillRun& run : runs) {
        for (const LevelStats& s : run.stats) lowest = std::min(lowest, s.WinRate());
    }
    const Axes axes(levels, lowest);
    const std::vector<ChapterSummary> chapters =
        runs.empty() ? std::vector<ChapterSummary>{} : SummariseChapters(runs.front().stats);

    Canvas c;
    c.Add("<svg xmlns='http://www.w3.org/2000/svg' width='%.0f' height='%.0f' viewBox='0 0 %.0f %.0f' "
          "font-family='sans-serif'>\n",
          Width, Height, Width, Height);
    DrawFrame(c, axes, levels, chapters);
    DrawFloors(c, axes, chapters);
    // Backwards, so runs[0] is painted last and lies on top. The test compares i before
    // decrementing it, which lets the unsigned index stop at 0: two runs give 1, then 0.
    for (size_t i = runs.size(); i-- > 0;) DrawSeries(c, axes, runs[i], SeriesColours[i % SeriesColours.size()]);
    DrawLegend(c, runs);
    c.svg += "</svg>\n";
    return c.svg;
}

}  // namespace Rimefold
