// LocalizedText: shows one string-table key on the Label of its node and follows
// language changes by itself.
//
// Put it on a node that carries a Label (or gets one before the behaviour is created).
// While enabled it listens to Loc::Changed; a disabled one catches up when enabled again.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Label;

class LocalizedText : public Behaviour {
public:
    // Set before the behaviour is created (as a scene builder does) or through SetKey.
    std::string key;
    // Upper-case with the current language's culture (Turkish i becomes İ).
    bool upperCase = false;
    // The Label on the same node; found by itself, never owned.
    Label* label = nullptr;

    const std::string& Key() const { return key; }
    // Stores the key and shows its text at once.
    void SetKey(std::string newKey);

    // Shows Loc::Get(key) on the label; does nothing without a key or a label.
    void Refresh();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription languageChanged_;
};

}  // namespace Rimefold
