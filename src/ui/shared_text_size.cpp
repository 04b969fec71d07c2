#include "ui/shared_text_size.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/text_fitter.h"
#include "ui/outlined_label.h"

namespace Rimefold {
namespace {

// "Stat12" and "Stat1" name rows of one kind: the name without its trailing digits.
std::string_view Stem(std::string_view name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    return end == name.size() ? std::string_view() : name.substr(0, end);
}

bool NamesARowOrButton(const std::vector<std::string_view>& path, size_t part, std::string_view other) {
    const std::string_view name = path[part];
    if (name.ends_with("Button") && other.ends_with("Button")) return true;
    if (!Stem(name).empty() && Stem(name) == Stem(other)) return true;
    return std::find(path.begin(), path.end(), "Caption") != path.end();
}

// The node names from below `root` down to `node`.
void PathBelow(const Node& root, const Node& node, std::vector<std::string_view>& path) {
    path.clear();
    for (const Node* n = &node; n != nullptr && n != &root; n = n->Parent()) path.push_back(n->Name());
    std::reverse(path.begin(), path.end());
}

bool Related(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
    if (a.size() != b.size()) return false;
    size_t differing = a.size();
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k] == b[k]) continue;
        if (differing != a.size()) return false;
        differing = k;
    }
    return differing != a.size() && NamesARowOrButton(a, differing, b[differing]);
}

// Pixels per unit of the layer that holds the screen or popup: it never animates, so a
// popup that scales in is measured once, as it settles.
float LayerScale(const Node& root) {
    const Node& layer = root.Parent() != nullptr ? *root.Parent() : root;
    return std::sqrt(std::fabs(layer.LocalToWorldMatrix().Determinant()));
}

size_t Root(std::vector<size_t>& parent, size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

void SharedTextSize::Collect(Node& node, std::vector<Label*>& out) {
    if (!node.ActiveInHierarchy()) return;
    Label* label = node.GetComponent<Label>();
    const bool copy = node.Parent() != nullptr && node.Parent()->GetComponent<OutlinedLabel>() != nullptr;
    if (label != nullptr && label->autoShrink && !label->text.empty() && !copy) out.push_back(label);
    for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), out);
}

void SharedTextSize::OnLateUpdate() {
    if (!HasTextFitter()) return;
    std::vector<Label*>& labels = collected_;
    labels.clear();
    Collect(*GetNode(), labels);
    const float scale = LayerScale(*GetNode());
    bool changed = labels != labels_ || scale != scale_;
    scale_ = scale;
    ++pass_;
    for (Label* label : labels) {
        Seen& seen = seen_[label];
        if (seen.lastPass != pass_ - 1) {  // new, or back after a time away: its owner may have set it anew
            seen.baseSize = seen.appliedSize = 0;
            seen.text.clear();
            seen.box = {};
        }
        seen.lastPass = pass_;
        const Vec2 box = label->GetNode()->Size();
        if (seen.appliedSize == 0 || label->fontSize != seen.appliedSize) {
            seen.baseSize = label->fontSize;
            changed = true;
        }
        if (seen.text != label->text || seen.box != box) {
            seen.text = label->text;
            seen.box = box;
            changed = true;
        }
    }
    // Labels that went are kept a while, so a cheer shown again and again is not a new entry each time.
    if (seen_.size() > 2 * labels.size() + 32) {
        std::erase_if(seen_, [this](const auto& entry) { return entry.second.lastPass != pass_; });
    }
    labels_.swap(labels);
    if (changed) Share(labels_);
}

void SharedTextSize::Share(const std::vector<Label*>& labels) {
    const Node& root = *GetNode();
    const float scale = LayerScale(root);
    std::vector<std::vector<std::string_view>>& paths = paths_;
    if (paths.size() < labels.size()) paths.resize(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) PathBelow(root, *labels[i]->GetNode(), paths[i]);

    std::vector<size_t>& group = group_;
    group.resize(labels.size());
    std::iota(group.begin(), group.end(), 0);
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Seen& a = seen_[labels[i]];
            const Seen& b = seen_[labels[j]];
            if (a.baseSize != b.baseSize || labels[i]->weight != labels[j]->weight || a.box != b.box) continue;
            if (Related(paths[i], paths[j])) group[Root(group, i)] = Root(group, j);
        }
    }

    // The share of its size each label can keep, at the size its owner asked for.
    std::vector<float>& keep = keep_;
    keep.assign(labels.size(), 1.0f);
    for (size_t i = 0; i < labels.size(); ++i) {
        Label& label = *labels[i];
        const Node& node = *label.GetNode();
        const Rect r = node.LocalRect();
        const float asked = seen_[labels[i]].baseSize;
        const int pixels = static_cast<int>(std::lround(asked * scale));
        if (pixels < 1) continue;
        label.fontSize = asked;  // the fitter reads the label's own size and limits
        const int fit = FittingTextPixels(label, pixels, static_cast<int>(std::lround(r.width * scale)),
                                          static_cast<int>(std::lround(r.height * scale)));
        if (fit > 0) keep[i] = std::min(1.0f, static_cast<float>(fit) / static_cast<float>(pixels));
    }
    // A label alone keeps its size: the renderer shrinks it as far as it must.
    std::vector<float>& groupKeep = groupKeep_;
    groupKeep.assign(labels.size(), 1.0f);
    std::vector<int>& members = members_;
    members.assign(labels.size(), 0);
    for (size_t i = 0; i < labels.size(); ++i) {
        const size_t g = Root(group, i);
        groupKeep[g] = std::min(groupKeep[g], keep[i]);
        ++members[g];
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        Seen& seen = seen_[labels[i]];
        const size_t g = Root(group, i);
        labels[i]->fontSize = members[g] > 1 ? seen.baseSize * groupKeep[g] : seen.baseSize;
        seen.appliedSize = labels[i]->fontSize;
    }
}

}  // namespace Rimefold
