/*
 * Answers each question by walking from the node itself up to its root, so nothing is cached and a
 * changed group counts at the next call.
 */
#include "engine/group.h"

#include "engine/node.h"

namespace Rimefold {

float Group::AlphaAt(const Node* node) {
    float alpha = 1.0f;
    for (const Node* n = node; n; n = n->Parent()) {
        // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
        if (const Group* g = n->GetComponent<Group>()) alpha *= g->alpha;
    }
    return alpha;
}

bool Group::BlocksPointersAt(const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        if (const Group* g = n->GetComponent<Group>(); g && !g->blocksPointers) return false;
    }
    return true;
}

bool Group::InteractableAt(const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        if (const Group* g = n->GetComponent<Group>(); g && !g->interactable) return false;
    }
    return true;
}

}  // namespace Rimefold
