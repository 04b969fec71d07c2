/*
 * Sets a button's tap flag and group alpha together; making it usable again puts the alpha back to
 * exactly 1.
 */
#include "ui/button_usable.h"

#include "engine/button.h"
#include "engine/group.h"
#include "engine/node.h"

namespace Rimefold {

void SetUsable(Button* button, bool usable, float fadedAlpha) {
    if (button == nullptr) return;
    button->interactable = usable;
    if (auto* group = button->GetNode()->GetComponent<Group>()) group->alpha = usable ? 1.0f : fadedAlpha;
}

}  // namespace Rimefold
