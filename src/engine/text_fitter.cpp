/*
 * Holds one process-wide fitter and passes each question on to it.
 */
#include "engine/text_fitter.h"

#include <utility>

namespace Rimefold {
namespace {

TextFitter& Installed() {
    static TextFitter fitter;
    return fitter;
}

}  // namespace

void InstallTextFitter(TextFitter fitter) { Installed() = std::move(fitter); }

bool HasTextFitter() { return static_cast<bool>(Installed()); }

int FittingTextPixels(const Label& label, int pixelSize, int boxWidth, int boxHeight) {
    // Calling an empty std::function would throw, so without a fitter the asked size comes back.
    return Installed() ? Installed()(label, pixelSize, boxWidth, boxHeight) : pixelSize;
}

}  // namespace Rimefold
