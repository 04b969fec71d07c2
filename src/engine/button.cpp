/*
 * Raises onClick for a click, testing the button's own flag before asking the groups above.
 */
#include "engine/button.h"

#include "engine/group.h"
#include "engine/node.h"

namespace Rimefold {

bool Button::IsInteractable() const { return interactable && Group::InteractableAt(GetNode()); }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace Rimefold
