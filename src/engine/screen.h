// Screen: the size of the drawable area in pixels and its safe area (the part
// not covered by notches or system bars), both as the backend reports them.
// The safe area uses screen points: x, y of its bottom-left corner, y up.
#pragma once

#include "engine/geometry.h"

namespace Rimefold {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vec2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static Rect SafeArea() { return safeArea_; }
    static float Dpi() { return dpi_; }

    // Engine only: the backend's latest report. An empty safe area means the whole screen.
    static void Set(int width, int height, Rect safeArea, float dpi = 160.0f);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline Rect safeArea_{0, 0, 540, 960};
    static inline float dpi_ = 160.0f;
};

}  // namespace Rimefold
