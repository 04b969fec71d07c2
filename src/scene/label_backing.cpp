/*
 * Multiplies the two alphas: 0.8 on a half-faded label gives 0.4.
 */
#include "scene/label_backing.h"

#include "engine/image.h"
#include "engine/label.h"

namespace Rimefold {

void LabelBacking::OnLateUpdate() {
    if (label == nullptr || backing == nullptr) return;
    backing->color.a = alpha * label->color.a;
}

}  // namespace Rimefold
