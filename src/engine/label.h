// Label: UTF-8 text drawn inside the node's rectangle.
//
// fontSize is in the node's own units (the canvas scale makes them pixels);
// the backend renders glyphs at the pixel size they appear on screen, so text
// stays crisp on any screen. With wrap on, lines break at spaces to fit the
// width; explicit "\n" always breaks. With autoShrink on, the size steps down
// (to minFontSize at the least) until the text fits the rectangle.
#pragma once

#include <string>

#include "engine/graphic.h"

namespace Rimefold {

enum class TextAlign {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};

enum class FontWeight { Regular, Bold };

// Unlike images, labels let the pointer through unless raycastTarget is set:
// a caption on a button must not stop the button's own hit.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 40.0f;
    TextAlign align = TextAlign::Center;
    FontWeight weight = FontWeight::Regular;
    bool wrap = true;
    bool autoShrink = false;
    float minFontSize = 12.0f;
    float lineSpacing = 1.0f;  // multiple of the font's own line height
};

}  // namespace Rimefold
