// LoadingScreen: the first screen of a run, with the logo, the version and a
// progress bar that the start-up object fills while it waits.
#pragma once

#include "ui/ui_screen.h"

namespace Rimefold {

class Image;
class Label;
class Node;

class LoadingScreen : public UIScreen {
public:
    Image* barFill = nullptr;      // optional; a filled image
    Label* versionLabel = nullptr; // optional
    Node* logo = nullptr;          // optional

    void OnShow() override;
    // The bar's fill, p clamped to 0..1.
    void SetProgress(float p);
};

}  // namespace Rimefold
