// A small scene that exercises the engine: a gradient backdrop and cards from
// SVG, labels (with a number whose grouping needs the fallback font), a button
// that counts taps, a turning sprite and a radial fill.
#pragma once

namespace Rimefold {

class Scene;

void BuildDemoScene(Scene& scene);

}  // namespace Rimefold
