// ButtonIcon: shows or hides a small icon at the left of a button's label
// and moves the label's left edge clear of it (a coin before a price, an ad
// symbol before "Free").
#pragma once

namespace Rimefold {

class Label;
class Node;

class ButtonIcon {
public:
    // `labelLeft` belongs to the caller and starts as NaN: the label's own left
    // offset is remembered there on the first call. Icon and label may be null.
    static void Show(Node* icon, Label* label, bool on, float& labelLeft);
};

}  // namespace Rimefold
