// BackdropInk: colours texts drawn straight on the backdrop with the selected
// backdrop's ink (dark on the pale ones, light on the dark ones), and follows
// the player's choice of backdrop while enabled.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class Label;

class BackdropInk : public Behaviour {
public:
    std::vector<Label*> labels;  // not owned; each keeps its own alpha
    std::vector<float> alphas;   // per label, 1 when missing

    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription changed_;
};

}  // namespace Rimefold
