// CoverParent: keeps a full-screen picture covering its parent without
// stretching it: the picture keeps its proportions, fills the parent and is
// cropped evenly on the sides that overflow (a backdrop on any phone shape).
#pragma once

#include "engine/behaviour.h"
#include "engine/geometry.h"

namespace Rimefold {

class Image;

class CoverParent : public Behaviour {
public:
    Image* image = nullptr;  // the picture on the same node; found on creation

    void OnCreate() override;
    // Checked every frame: the parent's size or the picture (a new backdrop) may change.
    void OnLateUpdate() override;

private:
    Vec2 lastParent_;
    Vec2 lastNatural_;
};

}  // namespace Rimefold
