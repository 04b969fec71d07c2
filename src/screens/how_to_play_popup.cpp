/*
 * Shows the help one page at a time. OnCreate subscribes the buttons and fits the booster help to
 * the configuration, which can switch off a page's content. ShownPages reads that state afresh on
 * each call, so current_ is a position among the pages kept, not an index into pages. Opening,
 * Next and Back all go through Show, which sets current_ and redraws the page, dots and buttons
 * from it.
 */
#include "screens/how_to_play_popup.h"

#include <algorithm>
#include <functional>

#include "config/booster.h"
#include "config/game_config.h"
#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "loc/localized_text.h"
#include "ui/tween_ext.h"

namespace Rimefold {
namespace {

constexpr float SlideDistance = 120.0f;
constexpr float SlideSeconds = 0.28f;

// Every LocalizedText at or below `node`, inactive ones included.
void VisitTexts(Node* node, const std::function<void(LocalizedText&)>& visit) {
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        if (auto* text = dynamic_cast<LocalizedText*>(node->ComponentAt(i))) visit(*text);
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) VisitTexts(node->Child(i), visit);
}

}  // namespace

void HowToPlayPopup::OnCreate() {
    UIPopup::OnCreate();
    if (nextButton != nullptr) nextClicked_ = nextButton->onClick.Subscribe([this] { Next(); });
    if (backButton != nullptr) backClicked_ = backButton->onClick.Subscribe([this] { Back(); });
    AdaptBoosterHelp();
}

void HowToPlayPopup::AdaptBoosterHelp() {
    const GameConfig& config = GameConfig::I();
    int enabled = 0;
    for (int b = 0; b < BoosterCount; ++b) {
        const bool on = config.BoosterFor(static_cast<Booster>(b)).enabled;
        enabled += on;
        if (Node* picture = boosterPictures[static_cast<size_t>(b)]) picture->SetActive(on);
    }
    // With every booster enabled the text stays as the scene built it, so the tree need not be
    // walked.
    if (enabled == BoosterCount) return;
    VisitTexts(GetNode(), [enabled](LocalizedText& text) {
        if (text.Key() != "help_boosters") return;
        if (enabled > 0) {
            text.SetKey("help_boosters_some");
        } else if (Node* parent = text.GetNode()->Parent()) {
            // ShownPages skips the page because of this, provided the text's parent is that page's
            // content node.
            parent->SetActive(false);
        }
    });
}

std::vector<size_t> HowToPlayPopup::ShownPages() const {
    std::vector<size_t> shown;
    for (size_t i = 0; i < pages.size(); ++i) {
        // The content's own flag is read, not the root's, so a page that merely isn't showing now
        // still counts. With three pages and the second one's content off, the result is {0, 2}.
        if (pages[i].content == nullptr || pages[i].content->ActiveSelf()) shown.push_back(i);
    }
    return shown;
}

int32_t HowToPlayPopup::PageCount() const { return static_cast<int32_t>(ShownPages().size()); }

int32_t HowToPlayPopup::CurrentPage() const { return current_; }

void HowToPlayPopup::OnOpen() { Show(0, 0); }

void HowToPlayPopup::Next() {
    // With three shown pages, position 2 gives 3 >= 3 and closes the popup; so does an empty list.
    if (current_ + 1 >= PageCount()) {
        Close();
        return;
    }
    Show(current_ + 1, 1);
}

void HowToPlayPopup::Back() {
    if (current_ > 0) Show(current_ - 1, -1);
}

void HowToPlayPopup::Show(int32_t index, int direction) {
    const std::vector<size_t> shown = ShownPages();
    // An empty list would give the clamp below an upper bound of -1, under its lower bound of 0.
    if (shown.empty()) return;
    current_ = std::clamp(index, 0, static_cast<int32_t>(shown.size()) - 1);
    const size_t showing = shown[static_cast<size_t>(current_)];
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].root != nullptr) pages[i].root->SetActive(i == showing);
    }
    if (Node* root = pages[showing].root; root != nullptr && direction != 0) {
        // The new page comes in from the side the player is heading to.
        Tween::Kill(root);
        // The rest x is a fixed 0 because a slide cut short by a quick second press leaves the
        // page part-way.
        const Vec2 rest{0, root->AnchoredPosition().y};
        root->SetAnchoredPosition(rest + Vec2{SlideDistance * static_cast<float>(direction), 0});
        TweenExt::TweenPos(root, rest, SlideSeconds, Ease::OutCubic);
        if (auto* group = root->GetComponent<Group>()) {
            group->alpha = 0.0f;
            TweenExt::TweenAlpha(group, 1.0f, SlideSeconds, Ease::OutQuad);
        }
    }
    for (size_t i = 0; i < dots.size(); ++i) {
        if (dots[i] == nullptr) continue;
        // Dots stand for positions among the shown pages: with three dots and two shown pages, the
        // third dot is hidden.
        dots[i]->GetNode()->SetActive(i < shown.size());
        const bool here = static_cast<int32_t>(i) == current_;
        dots[i]->GetNode()->SetLocalScale(here ? 1.0f : 0.7f);
        dots[i]->color = here ? currentDotColor : dotColor;
    }
    if (backButton != nullptr) backButton->GetNode()->SetActive(current_ > 0);
    if (nextLabel != nullptr) nextLabel->text = Loc::Get(current_ + 1 >= static_cast<int32_t>(shown.size()) ? "done" : "next");
}

}  // namespace Rimefold
