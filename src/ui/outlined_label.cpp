/*
 * Layers shifted copies of one label to form an outline. Build creates the copies and fixes their
 * look; afterwards the late update carries over text, font size and alpha from the source, while
 * the colours come from SetColors.
 */
#include "ui/outlined_label.h"

#include <cmath>
#include <string>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"

namespace Rimefold {
namespace {

// A copy of the source's look on a child that fills the node, moved by `offset`.
Label* AddCopy(Node* node, const Label& source, const std::string& name, Vec2 offset) {
    // Children are drawn in the order they are added, so Build must add the drop first and the
    // face last.
    Node* child = node->AddChild(name);
    child->StretchToParent();
    // Equal offsets on both corners move the copy without resizing it.
    child->SetOffsetMin(offset);
    child->SetOffsetMax(offset);
    Label* copy = child->AddComponent<Label>();
    copy->fontSize = source.fontSize;
    // From here on the look is copied just once; later changes to the source's alignment, weight
    // or wrapping do not reach the copies.
    copy->align = source.align;
    copy->weight = source.weight;
    copy->wrap = source.wrap;
    copy->autoShrink = source.autoShrink;
    copy->minFontSize = source.minFontSize;
    copy->lineSpacing = source.lineSpacing;
    return copy;
}

}  // namespace

OutlinedLabel* OutlinedLabel::Build(Node* node, Label* source, float rim, Image* glowUnder) {
    auto* outlined = node->AddComponent<OutlinedLabel>();
    outlined->source = source;
    outlined->glow = glowUnder;
    outlined->drop = AddCopy(node, *source, "Drop", {0.0f, -1.8f * rim});
    for (int i = 0; i < RimCopies; ++i) {
        // Eight steps of 45 degrees; copy 2, for instance, sits at (0, rim).
        const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(RimCopies);
        outlined->rim[static_cast<size_t>(i)] =
            AddCopy(node, *source, "Rim" + std::to_string(i), {rim * std::cos(angle), rim * std::sin(angle)});
    }
    outlined->face = AddCopy(node, *source, "Face", {0.0f, 0.0f});
    outlined->SetColors(source->color, source->color, source->color);
    return outlined;
}

void OutlinedLabel::SetColors(Color faceColor, Color rimColor, Color glowColor) {
    faceColor_ = faceColor;
    rimColor_ = rimColor;
    glowColor_ = glowColor;
    if (source != nullptr) source->color = rimColor.WithAlpha(source->color.a);
    // Applies the colours now instead of at the next late update; for Build this also fills in the
    // copies' text.
    OnLateUpdate();
}

void OutlinedLabel::Copy(Label* to, Color color) const {
    if (to == nullptr) return;
    if (to->text != source->text) to->text = source->text;
    to->fontSize = source->fontSize;
    to->color = color.WithAlpha(source->color.a);
}

void OutlinedLabel::OnLateUpdate() {
    if (source == nullptr) return;
    Copy(face, faceColor_);
    Copy(drop, rimColor_);
    for (Label* copy : rim) Copy(copy, rimColor_);
    // The glow fades with the text: 0.55 at a source alpha of 0.5 gives 0.275.
    if (glow != nullptr) glow->color = glowColor_.WithAlpha(glowAlpha * source->color.a);
}

}  // namespace Rimefold
