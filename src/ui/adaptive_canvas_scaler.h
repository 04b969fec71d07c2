// AdaptiveCanvasScaler: screens taller than the reference design fit its
// width; wider ones fit its height, so nothing is ever cut off. Sits on the
// canvas root and checks the aspect on creation and every frame.
#pragma once

#include "engine/behaviour.h"

namespace Rimefold {

class Canvas;

class AdaptiveCanvasScaler : public Behaviour {
public:
    Canvas* scaler = nullptr;  // the canvas on the same node; found on creation when not set
    float lastAspect = 0.0f;   // height / width last applied; 0 before the first

    void Apply();

    void OnCreate() override;
    void OnUpdate() override { Apply(); }
};

}  // namespace Rimefold
