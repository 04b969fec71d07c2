/*
 * Asks a player short of coins whether to visit the shop, and does nothing when there is no
 * ConfirmPopup.
 */
#include "screens/navigator.h"

#include "loc/loc.h"
#include "ui/confirm_popup.h"
#include "ui/ui_manager.h"

namespace Rimefold {

void Navigator::OfferShop(int64_t missing) const {
    UIManager* ui = UIManager::Instance();
    auto* confirm = ui != nullptr ? ui->Get<ConfirmPopup>() : nullptr;
    if (confirm == nullptr) return;
    confirm->Show(Loc::Get("not_enough_coins"), Loc::Format("need_coins", Grouped{missing}), Loc::Get("shop"),
                  Loc::Get("cancel"), [this] {
                      // Checked at the answer, so an entry filled meanwhile still counts.
                      if (openShop) openShop();
                  });
}

}  // namespace Rimefold
