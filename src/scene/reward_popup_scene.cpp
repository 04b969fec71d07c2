/*
 * Builds the reward popup: a stage with the coin picture over its rays, the amount and the claim
 * button. The RewardPopup receives the title, rays, icon, amount label and button, and is then
 * registered with s.ui.
 */
#include "scene/reward_popup_scene.h"

#include "engine/image.h"
#include "engine/node.h"
#include "scene/interface_scene.h"
#include "scene/style.h"
#include "screens/reward_popup.h"
#include "ui/idle_motion.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

constexpr Vec2 PanelSize{860, 1060};

}  // namespace

RewardPopup* BuildRewardPopup(InterfaceScene& s) {
    Node* node = s.popups->AddChild("RewardPopup");
    auto* popup = node->AddComponent<RewardPopup>();
    const Style::PopupShell shell = Style::AddPopupShell(popup, node, PanelSize, true);
    popup->titleLabel = shell.title;
    Node* panel = shell.panel;

    Node* stage = Style::Place(panel, "Stage", {0.5f, 1}, {0, -450}, {560, 560});
    // Rays and coins are siblings on the stage, so one can turn or scale without the other. Added
    // first, the rays lie behind.
    popup->rays = Style::Place(stage, "Rays", {0.5f, 0.5f}, {0, 0}, {560, 560});
    Style::AddImage(popup->rays, Style::UiArt("rays"));
    popup->icon = Style::AddIcon(stage, "Coins", "coin_pile", {0.5f, 0.5f}, {0, 0}, 380);
    Node* glint = Style::AddIcon(stage, "Glint", "icon_snowflake", {0.5f, 0.5f}, {150, 140}, 70);
    glint->GetComponent<Image>()->color = Style::IceDeep;  // white art on a white panel
    auto* spin = glint->AddComponent<IdleMotion>();
    spin->kind = IdleMotion::Kind::Spin;
    spin->amount = 60;

    // The amount overlaps the lowest 95 units of the stage. It is added later, so the number is
    // drawn over the rays.
    Node* amount = Style::Place(panel, "Amount", {0.5f, 0}, {0, 360}, {700, 130});
    popup->coinsLabel = Style::AddLabel(amount, "Text", "", {96, Style::GoldInk});

    Style::StyledButton claim =
        Style::AddButton(panel, "ClaimButton", Style::ButtonLook::Mint, {0.5f, 0}, {0, 160}, {600, 190});
    claim.label->fontSize = 68;
    Style::BindKey(claim.label, "claim");
    popup->claimButton = claim.button;

    s.ui->popups.push_back(popup);
    return popup;
}

}  // namespace Rimefold
