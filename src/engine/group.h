// Group: settings for a whole subtree. Alphas multiply down nested groups; a
// subtree is hit by the pointer only if no group on the way up blocks nothing;
// buttons are interactable only if every group above them is.
#pragma once

#include "engine/component.h"

namespace Rimefold {

class Node;

class Group : public Component {
public:
    float alpha = 1.0f;
    bool blocksPointers = true;  // false: the pointer passes through the whole subtree
    bool interactable = true;    // false: buttons in the subtree ignore clicks

    // Product of the alphas of every group from `node` up to the root.
    static float AlphaAt(const Node* node);
    static bool BlocksPointersAt(const Node* node);
    static bool InteractableAt(const Node* node);
};

}  // namespace Rimefold
