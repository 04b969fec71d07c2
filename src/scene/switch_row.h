// A line of a settings card: its caption at the left, an on/off switch at
// the right. Shared by the pause and settings popups.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace Rimefold {

class Node;
class ToggleSwitch;

inline constexpr Vec2 SwitchSize{168, 96};

// A row of `size` anchored to the top of `card`, its centre `y` below the top.
ToggleSwitch* AddSwitchRow(Node* card, std::string name, std::string key, float y, Vec2 size = {680, 120});

}  // namespace Rimefold
