// TextFitter: how large a label's text can be drawn in a box, for code that must
// know before the frame is drawn (SharedTextSize). The drawer that renders text
// installs one while it lives; without one every text is taken to fit.
// Main thread only.
#pragma once

#include <functional>

namespace Rimefold {

class Label;

// The largest pixel size up to pixelSize at which label's text fits a box of
// boxWidth × boxHeight pixels (shrinking as far as the label allows); 0 when it
// does not fit even so.
using TextFitter = std::function<int(const Label& label, int pixelSize, int boxWidth, int boxHeight)>;

// Replaces the fitter; an empty one removes it.
void InstallTextFitter(TextFitter fitter);
bool HasTextFitter();

// What the installed fitter answers; pixelSize without one.
int FittingTextPixels(const Label& label, int pixelSize, int boxWidth, int boxHeight);

}  // namespace Rimefold
