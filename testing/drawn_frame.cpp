/*
 * Samples the frame on an even grid, counts how often each colour occurs, and turns too few
 * colours or one dominant colour into a failure message.
 */
#include "testing/drawn_frame.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "backends/headless/headless_backend.h"

namespace Rimefold {

std::string UndrawnFrame(const HeadlessBackend& backend, int minColours, float maxShare) {
    constexpr int Grid = 32;
    const ScreenMetrics screen = backend.Metrics();
    std::map<std::tuple<int, int, int>, int> seen;
    for (int gy = 0; gy < Grid; ++gy) {
        for (int gx = 0; gx < Grid; ++gx) {
            const Color c =
                backend.PixelAt((2 * gx + 1) * screen.width / (2 * Grid), (2 * gy + 1) * screen.height / (2 * Grid));
            ++seen[{static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f)),
                    static_cast<int>(std::lround(c.b * 255.0f))}];
        }
    }
    int most = 0;
    for (const auto& [colour, count] : seen) most = std::max(most, count);
    if (static_cast<int>(seen.size()) < minColours) {
        return "the frame holds only " + std::to_string(seen.size()) + " colours";
    }
    // With the default 0.8 the limit is 819.2 of 1024 samples, so 819 pass and 820 fail.
    if (static_cast<float>(most) > maxShare * Grid * Grid) {
        return "one colour covers " + std::to_string(most * 100 / (Grid * Grid)) + "% of the frame";
    }
    return {};
}

}  // namespace Rimefold
