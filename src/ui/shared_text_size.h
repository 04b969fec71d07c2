// SharedTextSize: related labels under its node drawn at one size, so that a
// caption shrunk to fit never sits beside full-size neighbours.
//
// Related are shrinking labels (autoShrink) that ask for the same size and weight in
// boxes of one size and whose paths below this node differ in one part only, where
// that part names a
// row or a button: ".../Sound/Caption/Text" and ".../Music/Caption/Text",
// ".../OkButton/..." and ".../CancelButton/...", ".../Stat1/Value" and
// ".../Stat12/Value". Each such group takes the size its longest text needs.
// The copies an OutlinedLabel makes follow their source and are left alone.
//
// Put one on each screen and popup root (no further up: two popups are not
// neighbours). It looks again whenever a text or a box changes; it needs a
// TextFitter, and without one leaves every size as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/geometry.h"

namespace Rimefold {

class Label;

class SharedTextSize : public Behaviour {
public:
    void OnLateUpdate() override;

private:
    struct Seen {
        float baseSize = 0;     // the size the label asks for, as its owner set it
        float appliedSize = 0;  // what this behaviour last wrote
        std::string text;
        Vec2 box;
        uint64_t lastPass = 0;  // the last look that found the label
    };
    void Collect(Node& node, std::vector<Label*>& out);
    void Share(const std::vector<Label*>& labels);

    std::unordered_map<Label*, Seen> seen_;
    std::vector<Label*> labels_;
    float scale_ = 0;
    uint64_t pass_ = 0;
    // Kept from frame to frame: a text that changes every frame (a score counting up)
    // has every label measured again, and that should not allocate.
    std::vector<Label*> collected_;
    std::vector<std::vector<std::string_view>> paths_;
    std::vector<size_t> group_;
    std::vector<float> keep_;
    std::vector<float> groupKeep_;
    std::vector<int> members_;
};

}  // namespace Rimefold
