/*
 * Shows one theme on a card and passes the button's taps on. Bind stores the theme's id, name key
 * and price, then picks the button's caption, background and ink from whether the theme is
 * selected, owned or for sale. A tap raises Clicked with the card itself, and the listener reads
 * the stored values back from it.
 */
#include "screens/theme_card.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "ui/button_icon.h"

namespace Rimefold {

void ThemeCard::OnCreate() {
    if (actionButton != nullptr) clicked_ = actionButton->onClick.Subscribe([this] { Clicked.Raise(*this); });
}

void ThemeCard::Bind(const std::string& id, const std::string& nameKey, int64_t price, const Sprite* picture,
                     bool owned, bool selected) {
    if (preview != nullptr) preview->sprite = picture;
    id_ = id;
    nameKey_ = nameKey;
    price_ = price;
    // A price of 0 counts as owned: with price 0 and owned false the button reads "select" and
    // shows no coin.
    const bool ownedOrFree = price <= 0 || owned;
    if (nameLabel != nullptr) nameLabel->text = Loc::Get(nameKey);
    if (selectedMark != nullptr) selectedMark->SetActive(selected);

    std::string caption;
    const Sprite* look = nullptr;
    Color ink = buyText;
    // Selection is tested first, because a selected theme is normally owned too and would
    // otherwise offer "select" again.
    if (selected) {
        caption = Loc::Get("selected");
        look = selectedSprite;
        ink = selectedText;
    } else if (ownedOrFree) {
        caption = Loc::Get("select");
        look = selectSprite;
        ink = selectText;
    } else {
        caption = Loc::Short(price);
        look = buySprite;
    }
    if (actionLabel != nullptr) {
        actionLabel->text = caption;
        actionLabel->color = ink;
    }
    if (actionImage != nullptr) actionImage->sprite = look;
    if (actionButton != nullptr) actionButton->interactable = !selected;
    ButtonIcon::Show(coinIcon, actionLabel, !ownedOrFree, labelLeft);
}

}  // namespace Rimefold
