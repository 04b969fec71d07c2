/*
 * Resets the loading screen each time it shows, with an empty bar and a logo that springs in, and
 * lets its caller fill the bar through SetProgress.
 */
#include "screens/loading_screen.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "screens/app_info.h"
#include "ui/accessibility.h"
#include "ui/tween_ext.h"

namespace Rimefold {

void LoadingScreen::OnShow() {
    if (versionLabel != nullptr) versionLabel->text = "v" + AppInfo::Version();
    SetProgress(0.0f);
    if (logo != nullptr) {
        Tween::Kill(logo);
        if (Accessibility::ReducedMotion()) {
            logo->SetLocalScale(1.0f);
        } else {
            // The elastic ease grows the logo from 0.7 to full size; with reduced motion it starts
            // there.
            logo->SetLocalScale(0.7f);
            TweenExt::TweenScale(logo, 1.0f, 0.8f, Ease::OutElastic);
        }
    }
}

void LoadingScreen::SetProgress(float p) {
    if (barFill != nullptr) barFill->fillAmount = std::clamp(p, 0.0f, 1.0f);
}

}  // namespace Rimefold
