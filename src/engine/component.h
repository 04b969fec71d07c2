// Component: a part attached to one node (an image, a label, a behaviour...).
//
// The node owns its components; a component lives exactly as long as its node
// and never changes node. Create one with Node::AddComponent<T>(...).
#pragma once

#include "engine/object.h"

namespace Rimefold {

class Node;
class Behaviour;

class Component : public Object {
public:
    // The node this component is attached to; never null.
    Node* GetNode() const { return node_; }

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // this object seen as a Behaviour, or null
};

}  // namespace Rimefold
