// OutlinedLabel: big lettering with a dark rim and a drop below it, built from
// copies of one label. The label on this node is the source: what it says, its
// size and its alpha (which tweens fade) are copied to the copies after every
// frame, so callers keep writing to that one label. The copies are children
// (drawn above the node's own label): a soft glow, the drop, the rim and, last,
// the face.
#pragma once

#include <array>

#include "engine/behaviour.h"
#include "engine/color.h"

namespace Rimefold {

class Image;
class Label;
class Node;

class OutlinedLabel : public Behaviour {
public:
    static constexpr int RimCopies = 8;

    Label* source = nullptr;  // on this node, drawn in the rim colour under everything
    Label* face = nullptr;
    Label* drop = nullptr;
    std::array<Label*, RimCopies> rim{};
    Image* glow = nullptr;  // optional
    float glowAlpha = 0.55f;  // the glow's alpha while the text is fully shown

    // Adds the copies under `node`, whose label `source` must be set up already
    // (text look, size, wrapping). rim is how far the rim reaches, in node units.
    static OutlinedLabel* Build(Node* node, Label* source, float rim, Image* glowUnder = nullptr);

    // Face and rim colours (their alpha is the source label's).
    void SetColors(Color faceColor, Color rimColor, Color glowColor);

    void OnLateUpdate() override;

private:
    void Copy(Label* to, Color color) const;

    Color faceColor_;
    Color rimColor_;
    Color glowColor_;
};

}  // namespace Rimefold
