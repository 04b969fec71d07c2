/*
 * Stores the latest screen report, putting 160 in place of a dpi that is not positive and the full
 * screen in place of an empty safe area.
 */
#include "engine/screen.h"

namespace Rimefold {

void Screen::Set(int width, int height, Rect safeArea, float dpi) {
    width_ = width;
    height_ = height;
    dpi_ = dpi > 0 ? dpi : 160.0f;
    if (safeArea.width <= 0 || safeArea.height <= 0) safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    safeArea_ = safeArea;
}

}  // namespace Rimefold
