// The interface gallery (`rimefold --gallery`): every widget of the UI layer
// on one screen over the glacier backdrop (buttons with their press effect,
// a segmented control, toggles, idle motions, a coin counter, labels in
// Latin, Turkish and Cyrillic, a tween of every easing curve), then a popup
// over the screen and a confirmation over the popup, on a loop.
//
// It plays itself so that a screenshot at a chosen moment shows each state:
// about 1.5 s the screen with a toast, about 4 s the popup, about 6 s the
// confirmation. Everything also answers taps.
#pragma once

namespace Rimefold {

class Scene;

void BuildGallery(Scene& scene);

}  // namespace Rimefold
