// ThemeCard: one block skin or backdrop in the themes popup: its own preview,
// its name and one button whose look says what a tap does: buy (the price
// beside a coin), select, or nothing, for the one already selected.
// The scene sets every reference and the three sprites before the first frame.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/behaviour.h"
#include "engine/color.h"
#include "platform/event.h"

namespace Rimefold {

class Button;
class Image;
class Label;
class Node;
struct Sprite;

class ThemeCard : public Behaviour {
public:
    Image* preview = nullptr;
    Label* nameLabel = nullptr;
    Button* actionButton = nullptr;
    Image* actionImage = nullptr;
    Label* actionLabel = nullptr;
    Node* coinIcon = nullptr;
    Node* selectedMark = nullptr;
    const Sprite* buySprite = nullptr;
    const Sprite* selectSprite = nullptr;
    const Sprite* selectedSprite = nullptr;
    // The caption's colour on each background.
    Color buyText{1, 1, 1, 1};
    Color selectText{1, 1, 1, 1};
    Color selectedText{1, 1, 1, 1};
    // The label offset ButtonIcon remembers for this card.
    float labelLeft = std::numeric_limits<float>::quiet_NaN();

    // Raised by the button, with this card.
    Event<ThemeCard&> Clicked;

    const std::string& Id() const { return id_; }
    int64_t Price() const { return price_; }
    const std::string& NameKey() const { return nameKey_; }

    void Bind(const std::string& id, const std::string& nameKey, int64_t price, const Sprite* picture, bool owned,
              bool selected);

    void OnCreate() override;

private:
    Subscription clicked_;
    std::string id_;
    std::string nameKey_;
    int64_t price_ = 0;
};

}  // namespace Rimefold
