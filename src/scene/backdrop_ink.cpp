/*
 * Applies the backdrop's ink to the labels on enabling and after each theme change; the
 * subscription lasts only while enabled.
 */
#include "scene/backdrop_ink.h"

#include "config/backdrop.h"
#include "engine/label.h"
#include "ui/themes.h"

namespace Rimefold {

void BackdropInk::OnEnable() {
    changed_ = Themes::Changed.Subscribe([this] { Apply(); });
    Apply();
}

void BackdropInk::OnDisable() { changed_.Reset(); }

void BackdropInk::Apply() {
    const Backdrop* backdrop = Themes::Backdrop();
    // With no backdrop selected, a default-made Backdrop supplies the ink.
    const Rgba ink = backdrop != nullptr ? backdrop->ink : Backdrop{}.ink;
    for (size_t i = 0; i < labels.size(); ++i) {
        const float alpha = i < alphas.size() ? alphas[i] : 1.0f;
        labels[i]->color = Color{ink.r, ink.g, ink.b, ink.a * alpha};
    }
}

}  // namespace Rimefold
