// CoverFit: keeps its node covering its parent at the proportions of its
// image's sprite, centred, so a backdrop fills any screen cropped rather than
// squashed. Without an image or sprite it simply covers the parent.
#pragma once

#include "engine/behaviour.h"

namespace Rimefold {

class Image;

class CoverFit : public Behaviour {
public:
    Image* image = nullptr;  // the image on the same node; found on creation when not set

    void Apply();

    void OnCreate() override;
    void OnLateUpdate() override { Apply(); }
};

}  // namespace Rimefold
