// The statistics popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class StatisticsPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, registers it with s.ui and opens it from the
// home screen's statistics button.
StatisticsPopup* BuildStatisticsPopup(InterfaceScene& s);

}  // namespace Rimefold
