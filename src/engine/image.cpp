/*
 * Works out where a sprite lands inside its node's rectangle when its proportions are kept.
 */
#include "engine/image.h"

#include "engine/node.h"

namespace Rimefold {

Rect Image::DrawnRect() const {
    const Rect rect = GetNode()->LocalRect();
    // Also keeps the divisions below away from zero sizes.
    if (!preserveAspect || !sprite || sprite->naturalSize.x <= 0 || sprite->naturalSize.y <= 0 || rect.width <= 0 ||
        rect.height <= 0) {
        return rect;
    }
    const float spriteAspect = sprite->naturalSize.x / sprite->naturalSize.y;
    const float rectAspect = rect.width / rect.height;
    Rect fitted = rect;
    // A 200×100 sprite in a 100×100 rectangle keeps the width, gets height 50 and moves up 25; a
    // 100×200 one is narrowed the same way.
    if (spriteAspect > rectAspect) {
        fitted.height = rect.width / spriteAspect;
        fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
    } else {
        fitted.width = rect.height * spriteAspect;
        fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
    }
    return fitted;
}

}  // namespace Rimefold
