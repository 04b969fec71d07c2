// LabelBacking: a soft pill behind a label that fades with it. The pill is an
// image on the label's own node (so it scales and turns with the text); its
// alpha follows the label's after every frame, so fading the label fades both.
#pragma once

#include "engine/behaviour.h"

namespace Rimefold {

class Image;
class Label;

class LabelBacking : public Behaviour {
public:
    Label* label = nullptr;
    Image* backing = nullptr;
    float alpha = 1.0f;  // the pill's alpha while the label is fully shown

    void OnLateUpdate() override;
};

}  // namespace Rimefold
