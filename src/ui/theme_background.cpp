/*
 * Copies the selected backdrop's picture into an image, on every enable and on each announced
 * change in between.
 */
#include "ui/theme_background.h"

#include "config/backdrop.h"
#include "data/save_manager.h"
#include "engine/image.h"
#include "engine/node.h"
#include "ui/art_sprite.h"
#include "ui/themes.h"

namespace Rimefold {

void ThemeBackground::OnCreate() {
    if (image == nullptr) image = GetNode()->GetComponent<Image>();
}

void ThemeBackground::OnEnable() {
    changed_ = Themes::Changed.Subscribe([this] { Apply(); });
    // Catches up with a change announced while this was disabled and not subscribed.
    Apply();
}

void ThemeBackground::OnDisable() { changed_.Reset(); }

void ThemeBackground::Apply() {
    if (image == nullptr || SaveManager::Data() == nullptr) return;
    const Backdrop* backdrop = Themes::Backdrop();
    if (backdrop == nullptr || backdrop->background.empty()) return;
    // A failed lookup leaves the previous picture in place.
    if (const Sprite* sprite = ArtSprite(backdrop->background)) image->sprite = sprite;
}

}  // namespace Rimefold
