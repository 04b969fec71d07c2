// Looks at every screen and every popup the way a demanding player does: no
// two things to tap overlap or touch, no text leaves its popup's card or the
// screen, and every text reads against what is drawn behind it (4.5 : 1 for
// body text, 3 : 1 for large titles), on a small and a large phone and in the
// languages whose words run longest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/group.h"
#include "engine/image.h"
#include "core/game_code.h"
#include "game/game_screen.h"
#include "game/shared_games.h"
#include "loc/loc.h"
#include "screens/booster_popup.h"
#include "screens/level_start_popup.h"
#include "screens/pause_popup.h"
#include "screens/levels_screen.h"
#include "screens/result_popup.h"
#include "screens/reward_popup.h"
#include "screens/second_chance_popup.h"
#include "tests/screens/interface_test_scene.h"
#include "ui/confirm_popup.h"
#include "ui/outlined_label.h"
#include "ui/banner_area.h"
#include "ui/toast.h"
#include "views/ad_placeholder_view.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

// Large titles need less contrast than body text; this size and up (in
// reference units, 1080 wide) counts as large.
constexpr float LargeTextSize = 54.0f;
constexpr float BodyContrast = 4.5f;
constexpr float TitleContrast = 3.0f;

// A node's rectangle on screen (y up): the bounds of its four corners.
Rect OnScreen(const Node& node) {
    const Rect r = node.LocalRect();
    const Vec2 corners[4] = {node.LocalToScreen(r.Min()), node.LocalToScreen(r.Max()),
                             node.LocalToScreen({r.x, r.y + r.height}), node.LocalToScreen({r.x + r.width, r.y})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Overlapping or touching, with `slack` pixels of tolerance for rounding.
bool Collide(const Rect& a, const Rect& b, float slack) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool IsAncestor(const Node* a, const Node* b) {
    for (const Node* n = b->Parent(); n != nullptr; n = n->Parent()) {
        if (n == a) return true;
    }
    return false;
}

void Walk(const Node& node, const std::function<void(const Node&)>& visit) {
    if (!node.ActiveInHierarchy()) return;
    visit(node);
    for (size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), visit);
}

// Drawn text: a label that shows something. The rim, drop and centre copies
// of rimmed lettering are its look, not text of their own.
const Label* ShownText(const Node& node) {
    const Label* label = node.GetComponent<Label>();
    if (label == nullptr || label->text.empty() || label->fontSize <= 0 || label->color.a < 0.5f) return nullptr;
    if (Group::AlphaAt(&node) < 0.5f) return nullptr;
    if (node.GetComponent<OutlinedLabel>() != nullptr) return nullptr;
    // A drop-shadow copy is the look of the text above it.
    if (node.Name() == "Shadow" || (node.Parent() != nullptr && node.Parent()->Name() == "Shadow")) return nullptr;
    if (const Node* parent = node.Parent()) {
        if (const auto* outlined = parent->GetComponent<OutlinedLabel>();
            outlined != nullptr && outlined->face != label) {
            return nullptr;
        }
    }
    return label;
}

// The label's size in reference units, through every scale above it.
float ReferenceSize(const Label& label, const Node& canvas) {
    const float scale = std::sqrt(std::fabs(label.GetNode()->LocalToWorldMatrix().Determinant()));
    const float canvasScale = std::sqrt(std::fabs(canvas.LocalToWorldMatrix().Determinant()));
    return label.fontSize * scale / std::max(canvasScale, 1e-6f);
}

struct Phone {
    int width;
    int height;
    const char* language;
};
void PrintTo(const Phone& p, std::ostream* os) { *os << p.width << " × " << p.height << " " << p.language; }

class LayoutAuditTest : public InterfaceTest, public ::testing::WithParamInterface<Phone> {
protected:
    // The placeholder ad's full-screen card while it shows.
    const Node* ShownAd() const {
        const AdPlaceholderView* ad = scene_.adPlaceholder;
        if (ad == nullptr || ad->fullscreen == nullptr) return nullptr;
        const Node* node = ad->fullscreen->GetNode();
        return node->ActiveInHierarchy() && ad->fullscreen->alpha >= 0.5f ? node : nullptr;
    }

    // What is on top: a full-screen ad, the top popup, else the current screen.
    const Node* Layer() const {
        if (const Node* ad = ShownAd()) return ad;
        if (ui_->AnyPopupOpen()) return ui_->OpenStack().back()->GetNode();
        return ui_->Current() != nullptr ? ui_->Current()->GetNode() : nullptr;
    }

    // Buttons a finger can reach on the top layer, the popup's backdrop aside.
    std::vector<const Node*> Tappable(const Node& layer) const {
        const UIPopup* popup = ui_->AnyPopupOpen() ? ui_->OpenStack().back() : nullptr;
        std::vector<const Node*> out;
        Walk(layer, [&](const Node& n) {
            const Button* b = n.GetComponent<Button>();
            if (b == nullptr || !b->interactable || !b->Enabled() || !Group::InteractableAt(&n)) return;
            if (popup != nullptr && b == popup->backgroundButton) return;
            const Rect r = OnScreen(n);
            if (Group::AlphaAt(&n) < 0.5f || r.width < 1.0f) return;
            // A catcher behind a whole popup (a backdrop that ignores taps) is no target among the others.
            if (Inside(OnScreen(*scene_.canvas), r, 1.0f)) return;
            out.push_back(&n);
        });
        return out;
    }

    void CheckTaps(const std::string& where, std::vector<std::string>& found) const {
        const Node* layer = Layer();
        if (layer == nullptr) return;
        const std::vector<const Node*> taps = Tappable(*layer);
        // A finger's width between the banner and anything to tap above it.
        const Node* banner = scene_.adPlaceholder != nullptr ? scene_.adPlaceholder->banner : nullptr;
        if (banner != nullptr && banner->ActiveInHierarchy() && ShownAd() == nullptr) {
            const Rect ad = OnScreen(*banner);
            for (const Node* t : taps) {
                if (IsAncestor(banner, t) || t == banner) continue;
                const float gap = OnScreen(*t).y - (ad.y + ad.height);
                if (gap < BannerArea::GapPixels() - 1.0f) {
                    found.push_back(where + ": " + t->Path() + " is " + std::to_string(gap) + " px above the banner");
                }
            }
        }
        // A toast covers nothing to tap while it shows.
        if (const Node* toast = ShownToast()) {
            for (const Node* t : taps) {
                if (Collide(OnScreen(*t), OnScreen(*toast), 1.0f)) {
                    found.push_back(where + ": the toast covers " + t->Path());
                }
            }
        }
        for (size_t i = 0; i < taps.size(); ++i) {
            for (size_t j = i + 1; j < taps.size(); ++j) {
                if (IsAncestor(taps[i], taps[j]) || IsAncestor(taps[j], taps[i])) continue;
                if (Collide(OnScreen(*taps[i]), OnScreen(*taps[j]), 1.0f)) {
                    found.push_back(where + ": " + taps[i]->Path() + " touches " + taps[j]->Path());
                }
            }
        }
    }

    // Text of a popup stays on its card; text of a screen stays on the screen.
    // The toast floats above every layer while it shows.
    const Node* ShownToast() const {
        return ui_->toast != nullptr && ui_->toast->IsShowing() ? ui_->toast->box : nullptr;
    }

    void CheckTextBounds(const std::string& where, std::vector<std::string>& found) const {
        if (const Node* toast = ShownToast()) {
            const Rect box = OnScreen(*toast);
            Walk(*toast, [&](const Node& n) {
                if (ShownText(n) != nullptr && !Inside(OnScreen(n), box, 2.0f)) {
                    found.push_back(where + ": " + n.Path() + " leaves the toast");
                }
            });
        }
        const Node* layer = Layer();
        if (layer == nullptr) return;
        const UIPopup* popup = ui_->AnyPopupOpen() ? ui_->OpenStack().back() : nullptr;
        const Node* frame = popup != nullptr && popup->panel != nullptr ? popup->panel : scene_.canvas;
        const Rect bounds = OnScreen(*frame);
        Walk(*layer, [&](const Node& n) {
            if (ShownText(n) == nullptr) return;
            if (!Inside(OnScreen(n), bounds, 2.0f)) {
                found.push_back(where + ": " + n.Path() + " (\"" + n.GetComponent<Label>()->text + "\") leaves " +
                                frame->Name());
            }
        });
    }

    // Draws the frame with and without text: the pixels that change are the
    // glyphs, and the text-less frame is what they must read against.
    void CheckContrast(const std::string& where, std::vector<std::string>& found) {
        const Node* layer = Layer();
        if (layer == nullptr) return;
        std::vector<Label*> labels;
        Walk(*scene_.canvas, [&](const Node& n) {
            for (size_t i = 0; i < n.ComponentCount(); ++i) {
                if (auto* l = dynamic_cast<Label*>(const_cast<Node&>(n).ComponentAt(i))) labels.push_back(l);
            }
        });
        // Particles flying past are no background text must read against.
        std::vector<Node*> bursts;
        Walk(*scene_.canvas, [&](const Node& n) {
            if (n.GetComponent<UIBurst>() != nullptr) bursts.push_back(const_cast<Node*>(&n));
        });
        for (Node* b : bursts) b->SetActive(false);
        HeadlessBackend& backend = app_->Backend();
        const int w = backend.Metrics().width;
        const int h = backend.Metrics().height;
        backend.PauseDrawing(false);
        app_->Step(0.0f);
        std::vector<Color> with(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                with[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = backend.PixelAt(x, y);
        }
        std::vector<std::string> texts;
        texts.reserve(labels.size());
        for (Label* l : labels) texts.push_back(std::exchange(l->text, std::string()));
        app_->Step(0.0f);
        backend.PauseDrawing(true);
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->text = texts[i];
        for (Node* b : bursts) b->SetActive(true);

        const Node* toast = ShownToast();
        const auto judge = [&](const Node& n) {
            const Label* label = ShownText(n);
            if (label == nullptr) return;
            // A text under the toast is not read while the toast shows; the toast's own are.
            if (toast != nullptr && !IsAncestor(toast, &n) && Collide(OnScreen(n), OnScreen(*toast), 1.0f)) return;
            const bool large = ReferenceSize(*label, *scene_.canvas) >= LargeTextSize;
            const float need = large ? TitleContrast : BodyContrast;
            const Node* parent = n.Parent();
            if (const auto* outlined = parent != nullptr ? parent->GetComponent<OutlinedLabel>() : nullptr) {
                // Rimmed lettering reads against its own rim.
                const float c = Color::Contrast(label->color, outlined->rim[0]->color);
                if (c < need) found.push_back(where + ": " + n.Path() + " against its rim " + std::to_string(c));
                return;
            }
            const Rect r = OnScreen(n);
            std::vector<float> contrasts;
            for (int py = std::max(0, static_cast<int>(h - r.y - r.height));
                 py < std::min(h, static_cast<int>(h - r.y)); ++py) {
                for (int px = std::max(0, static_cast<int>(r.x)); px < std::min(w, static_cast<int>(r.x + r.width));
                     ++px) {
                    const Color a = with[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)];
                    const Color b = backend.PixelAt(px, py);
                    if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.25f) continue;
                    const float k = label->color.a;
                    const Color ink{label->color.r * k + b.r * (1 - k), label->color.g * k + b.g * (1 - k),
                                    label->color.b * k + b.b * (1 - k), 1};
                    contrasts.push_back(Color::Contrast(ink, b));
                }
            }
            if (contrasts.size() < 12) return;  // too little of it drawn to judge
            // The worst tenth of the glyphs decides: a strip of gloss under part of a word counts.
            std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<long>(contrasts.size() / 10),
                             contrasts.end());
            const float c = contrasts[contrasts.size() / 10];
            if (c < need) {
                found.push_back(where + ": " + n.Path() + " (\"" + label->text + "\") reads at " + std::to_string(c) +
                                " : 1, needs " + std::to_string(need));
            }
        };
        Walk(*layer, judge);
        if (toast != nullptr) Walk(*toast, judge);
    }

    std::vector<std::string> Audit(bool contrast) {
        std::vector<std::string> found;
        harness_.OpenStore();
        SaveManager::Load();
        Data().language = GetParam().language;
        Data().stars.assign(12, 2);
        Data().levelsWon = 12;
        SaveRecord();
        harness_.BuildScene(GetParam().width, GetParam().height);
        ui_ = scene_.ui;
        harness_.UseSilentMusic();
        RunUntil([this] { return dynamic_cast<HomeScreen*>(ui_->Current()) != nullptr; }, 4.0f);
        if (contrast) {
            app_->Backend().EnableDrawing();
            app_->Backend().PauseDrawing(true);
        }
        GameScreen* game = ui_->Screen<GameScreen>();
        const auto look = [&](const std::string& where, const std::function<void()>& open) {
            ui_->CloseAllPopups();
            open();
            Run(1.2f);
            CheckTaps(where, found);
            CheckTextBounds(where, found);
            if (contrast) CheckContrast(where, found);
        };
        look("home", [] {});
        look("map", [this] { Tap(Home()->levelsButton->GetNode()); });
        look("map toast", [this] { ui_->ShowToast(Loc::Get("level_locked"), 3.0f); });
        look("classic", [&] { game->PlayClassic(false); });
        look("level", [&] { game->PlayLevel(13); });
        look("booster hint", [&] { game->OnBooster(Booster::Turn); });
        look("replay", [&] {
            Core::SharedGame shared{{77, {Core::GameAction{}}}, 0};
            game->WatchReplay(shared);
        });
        look("pause", [this] { Back(); });
        // Every popup there is, with its usual content where it needs some.
        for (UIPopup* popup : ui_->popups) {
            const std::string name = popup->GetNode()->Name();
            look(name, [&] {
                if (auto* p = dynamic_cast<LevelStartPopup*>(popup)) {
                    p->Show(13);
                } else if (auto* r = dynamic_cast<ResultPopup*>(popup)) {
                    r->ShowLevelWon(7, 2, true);
                } else if (auto* c = dynamic_cast<SecondChancePopup*>(popup)) {
                    c->Show(
                        false, [] {}, [] {}, [] {});
                } else if (auto* q = dynamic_cast<ConfirmPopup*>(popup)) {
                    q->Show(Loc::Get("restart_title"), Loc::Get("restart_message"), Loc::Get("restart"),
                            Loc::Get("cancel"), {});
                } else if (auto* b = dynamic_cast<BoosterPopup*>(popup)) {
                    b->Show(Booster::Pick, {});
                } else if (auto* rw = dynamic_cast<RewardPopup*>(popup)) {
                    rw->Show(250, Loc::Get("welcome_back"));
                } else if (dynamic_cast<PausePopup*>(popup) == nullptr) {
                    popup->Open();
                }
            });
        }
        look("level lost", [this] { Popup<ResultPopup>()->ShowLevelLost(12, true); });
        look("shared game", [&] {
            SharedGames::Offer(*game, Core::EncodeGameCode({{77, {Core::GameAction{}}}, 120}));
        });
        look("code copied", [this] {
            Popup<ResultPopup>()->ShowClassic(3180, 48210, false, "RF1-0000000000R3J00-K75G");
            Run(0.5f);
            Popup<ResultPopup>()->Share();
        });
        // The placeholder ads' cards once they can be closed.
        look("interstitial", [this] { scene_.adPlaceholder->ShowFullscreen(false, [](bool) {}); });
        look("rewarded", [this] {
            scene_.adPlaceholder->ShowFullscreen(true, [](bool) {});
            Run(1.0f);
        });
        look("after the ads", [this] { scene_.adPlaceholder->Close(); });
        look("new best", [this] {
            Popup<ResultPopup>()->ShowClassic(48210, 48210, true);
            Run(1.5f);  // the sticker lands once the score has counted up
        });
        look("quit", [this] {
            ui_->Show<HomeScreen>(true);
            Run(0.5f);
            ui_->CloseAllPopups();  // what the home screen offered by itself
            Back();
            Run(0.2f);
            EXPECT_TRUE(ui_->IsOpen<ConfirmPopup>()) << ui_->Describe();
        });
        harness_.Close();
        return found;
    }
};

TEST_P(LayoutAuditTest, NothingCollidesAndEveryTextReads) {
    // Contrast does not change with the screen size: the small phone alone draws.
    for (const std::string& problem : Audit(GetParam().width == 540)) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Phones, LayoutAuditTest,
                         ::testing::Values(Phone{540, 960, "en"}, Phone{1080, 1920, "en"}, Phone{540, 960, "de"},
                                           Phone{540, 960, "ru"}),
                         [](const auto& info) { return std::to_string(info.param.width) + "_" + info.param.language; });

}  // namespace
}  // namespace Rimefold
