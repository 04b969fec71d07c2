// OpenShopButton: makes the button on its node open the shop (coin counters
// carry one, so a tap on the balance leads to more coins).
#pragma once

#include "engine/behaviour.h"
#include "platform/event.h"

namespace Rimefold {

class OpenShopButton : public Behaviour {
public:
    void OnCreate() override;

private:
    Subscription clicked_;
};

}  // namespace Rimefold
