// The browser page's window into the running scene, for its end-to-end test:
// every active node with its path, its rectangle on screen and its label's text,
// as JSON. Reading it changes nothing.
#pragma once

#include <string>

namespace Rimefold {

class Scene;

// {"width":W,"height":H,"nodes":[{"path":"Canvas/Home/Play","x":..,"y":..,"w":..,"h":..,
// "text":"Play","button":true}, ...]}: pixels of the drawing surface, y down.
std::string DescribeScene(const Scene& scene, int screenWidth, int screenHeight);

}  // namespace Rimefold
