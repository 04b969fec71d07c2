// The shop popup's nodes, layout and look.
#pragma once

namespace Rimefold {

class ShopPopup;
struct InterfaceScene;

// Builds it under s.popups, inactive, and registers it with s.ui.
ShopPopup* BuildShopPopup(InterfaceScene& s);

}  // namespace Rimefold
