// ThemeBackground: keeps a background image showing the selected backdrop.
// Until a player record is loaded (and when the backdrop has no picture) the
// image keeps whatever it showed before, the scene's own picture at first.
#pragma once

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Image;

class ThemeBackground : public Behaviour {
public:
    Image* image = nullptr;  // the image on the same node, taken on creation

    void Apply();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription changed_;
};

}  // namespace Rimefold
