/*
 * Copies the text of key into the label when enabled, when SetKey is called and, while the
 * subscription lives, at each Loc::Changed.
 */
#include "loc/localized_text.h"

#include <utility>

#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"

namespace Rimefold {

void LocalizedText::SetKey(std::string newKey) {
    key = std::move(newKey);
    Refresh();
}

void LocalizedText::Refresh() {
    // Looked up again here because SetKey may run before OnCreate, or before the node has its
    // Label.
    if (label == nullptr) label = GetNode()->GetComponent<Label>();
    if (key.empty() || label == nullptr) return;
    std::string text = Loc::Get(key);
    label->text = upperCase ? Loc::Culture().ToUpper(text) : std::move(text);
}

void LocalizedText::OnCreate() { label = GetNode()->GetComponent<Label>(); }

void LocalizedText::OnEnable() {
    languageChanged_ = Loc::Changed.Subscribe([this] { Refresh(); });
    Refresh();
}

// The callback captures this, so the subscription must not outlast the object.
void LocalizedText::OnDisable() { languageChanged_.Reset(); }

}  // namespace Rimefold
