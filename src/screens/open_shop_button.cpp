/*
 * Makes the button on its own node open the shop popup, looking the popup up at each click; a node
 * without a button is left alone.
 */
#include "screens/open_shop_button.h"

#include "engine/button.h"
#include "engine/node.h"
#include "screens/shop_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {

void OpenShopButton::OnCreate() {
    auto* button = GetNode()->GetComponent<Button>();
    if (button == nullptr) return;
    clicked_ = button->onClick.Subscribe([] {
        UIManager* ui = UIManager::Instance();
        if (auto* shop = ui != nullptr ? ui->Get<ShopPopup>() : nullptr) shop->Open();
    });
}

}  // namespace Rimefold
