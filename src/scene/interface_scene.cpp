/*
 * Assembles the whole interface in six steps, one for each call of
 * InterfaceSceneBuilder::BuildNext, so a caller can spread the work out; BuildInterfaceScene runs
 * them all at once. The steps share one InterfaceScene and depend on their order: services first,
 * then the canvas with its layers, the screens and popups, and last what covers or measures them.
 * Each builder reads pointers that an earlier step stored, and the popups' openers are put into
 * the Navigator as they are built. The GameController gets its UI and ads in the last step.
 */
#include "scene/interface_scene.h"

#include <functional>
#include <utility>

#include "ads/ads_manager.h"
#include "board/board_client.h"
#include "config/game_config.h"
#include "audio/audio_manager.h"
#include "audio/haptics.h"
#include "audio/sound_bank.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/game_controller.h"
#include "scene/ad_placeholder_view_scene.h"
#include "scene/booster_popup_scene.h"
#include "scene/confirm_popup_scene.h"
#include "scene/board_popup_scene.h"
#include "scene/board_settings_popup_scene.h"
#include "scene/daily_reward_popup_scene.h"
#include "scene/cover_parent.h"
#include "scene/game_screen_scene.h"
#include "scene/home_screen_scene.h"
#include "scene/how_to_play_popup_scene.h"
#include "scene/level_start_popup_scene.h"
#include "scene/levels_screen_scene.h"
#include "scene/loading_screen_scene.h"
#include "scene/pause_popup_scene.h"
#include "scene/result_popup_scene.h"
#include "scene/reward_popup_scene.h"
#include "scene/second_chance_popup_scene.h"
#include "scene/shop_popup_scene.h"
#include "scene/themes_popup_scene.h"
#include "scene/settings_popup_scene.h"
#include "scene/statistics_popup_scene.h"
#include "scene/style.h"
#include "scene/ui_burst_scene.h"
#include "screens/daily_reward_popup.h"
#include "screens/shop_popup.h"
#include "screens/themes_popup.h"
#include "screens/navigator.h"
#include "screens/result_popup.h"
#include "screens/reward_popup.h"
#include "ui/adaptive_canvas_scaler.h"
#include "ui/safe_area.h"
#include "ui/shared_text_size.h"
#include "ui/stretchable_svg.h"
#include "ui/theme_background.h"
#include "ui/toast.h"
#include "ui/ui_feedback.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup.h"
#include "views/ad_placeholder_view.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

constexpr Vec2 ToastSize{700, 156};  // clear of the round buttons in the top corners
constexpr Vec2 ToastActionSize{230, 108};

// Fills the Toast component with its box, text and optional action button, then registers it with
// the UIManager. The label starts empty and the button hidden, so a plain message needs no button.
void BuildToast(InterfaceScene& s) {
    Node* holder = Style::Fill(s.safe, "Toast");
    auto* toast = holder->AddComponent<Toast>();
    // Placed at each showing (UIScreen::toastSpot), with room inside for two lines.
    Node* box = Style::Place(holder, "Box", {0.5f, 1}, {0, -UIScreen::DefaultToastSpot}, ToastSize);
    Style::AddImage(box, StretchedArt("toast", ToastSize));
    Node* text = Style::Fill(box, "Text");
    // Insets of 30 below and 22 above leave 104 of the box's 156 for text and put its centre 4
    // above the box's. The action button is raised by the same 4 to line up with it.
    text->SetOffsetMin({48, 30});
    text->SetOffsetMax({-48, -22});
    toast->box = box;
    toast->label = Style::AddLabel(text, "Label", "", {40, Style::White, TextAlign::Center, FontWeight::Bold, true});
    toast->textArea = text;
    // Repeats the 48 of the offsets above; change them together.
    toast->textInset = 48;
    // Comes to 48 + 230 + 16 = 294. The button's left edge lies 28 + 230 = 258 from the box's
    // right edge, so text held to this inset ends 36 short of it.
    toast->textInsetAction = 48 + ToastActionSize.x + 16;
    Style::StyledButton action = Style::AddButton(box, "Action", Style::ButtonLook::Gold, {1, 0.5f},
                                                  {-(28 + ToastActionSize.x / 2), 4}, ToastActionSize);
    toast->actionButton = action.button;
    toast->actionLabel = action.label;
    action.node->SetActive(false);
    s.ui->toast = toast;
}

// Wraps the particle layer in two callbacks, so a popup can ask for sparkles or confetti through
// its hooks alone. They keep the bare pointer and call it unchecked: burst must not be null and
// must outlive the popups that hold them.
BurstHooks BurstsOn(UIBurst* burst) {
    return {[burst](Vec3 from, Color color, int32_t count, float speed) { burst->Sparkles(from, color, count, speed); },
            [burst](int32_t count) { burst->Confetti(count); }};
}

// Fills a Navigator entry with opening `popup`.
void OpenWith(std::function<void()>& entry, UIPopup* popup) {
    entry = [popup] { popup->Open(); };
}

// An invisible image stretched over the safe area: it has no sprite and a clear colour. It is
// added after the toast, so it lies above the screens, the popups and the toast.
void BuildInputBlocker(InterfaceScene& s) {
    Node* blocker = Style::Fill(s.safe, "InputBlocker");
    Style::AddImage(blocker, nullptr, true)->color = Style::Clear;
    s.ui->inputBlocker = blocker;
}

}  // namespace

// Runs the steps back to back, for callers that need the finished scene from one call. The loop
// body is empty because BuildNext does the work and returns true once the last step is done.
InterfaceScene BuildInterfaceScene(Scene& scene, std::unique_ptr<SoundBank> sounds) {
    InterfaceSceneBuilder builder(scene, std::move(sounds));
    while (!builder.BuildNext()) {
    }
    return builder.Result();
}

// Builds nothing yet, just keeps the scene reference and takes over the sounds, so the Scene must
// outlive the builder.
InterfaceSceneBuilder::InterfaceSceneBuilder(Scene& scene, std::unique_ptr<SoundBank> sounds)
    : scene_(scene), sounds_(std::move(sounds)) {}

// Parts of about equal cost (a few ms each natively, 20 to 60 ms on a slow phone's browser).
bool InterfaceSceneBuilder::BuildNext() {
    InterfaceScene& s = s_;
    // The counter advances before the step runs, so each call does one step and none is repeated.
    // The first five calls return false and the sixth true; later calls reach the default and
    // return true without building anything.
    switch (part_++) {
        case 0: {
            s.startup = scene_.CreateRoot("Startup");
            // Added first, so it is created first: it loads the player record that
            // everything created after it (the backdrop's theme, for one) reads.
            controller_ = s.startup->AddComponent<GameController>();

            Node* audioNode = scene_.CreateRoot("Audio");
            s.audio = audioNode->AddComponent<AudioManager>();
            // Hands over ownership, leaving sounds_ empty. With a null bank this is skipped and
            // the AudioManager stays as it was created.
            if (sounds_) s.audio->UseSoundBank(std::move(sounds_));
            Node* adsNode = scene_.CreateRoot("Ads");
            s.ads = adsNode->AddComponent<AdsManager>();
            // Only a configured board exists: without one the game shows nothing of it.
            if (const std::string& address = GameConfig::I().boardAddress; !address.empty()) {
                // s.board stays null without an address, and step 4 tests that pointer before
                // building the two board popups.
                s.board = scene_.CreateRoot("Board")->AddComponent<BoardClient>();
                s.board->address = address;
            }
            // The callbacks capture nothing and go through static functions, so they hold no
            // pointer to the nodes made here.
            UIFeedback::Install([](Sfx sfx, float pitch, float volume) { AudioManager::Play(sfx, pitch, volume); },
                                [](HapticStrength strength) { Haptics::Play(strength); });
            return false;
        }
        case 1: {
            s.canvas = scene_.CreateCanvas("UI");
            s.canvas->AddComponent<AdaptiveCanvasScaler>();
            // A child of the canvas and not of "Safe", so it also fills the screen outside the
            // safe area. It is added before "Safe" and therefore draws behind everything in it.
            Node* backdrop = Style::Fill(s.canvas, "Backdrop");
            Style::AddImage(backdrop, Style::UiArt("backdrop"));
            backdrop->AddComponent<ThemeBackground>();
            backdrop->AddComponent<CoverParent>();

            s.safe = s.canvas->AddChild("Safe");
            s.safe->AddComponent<SafeArea>()->aboveBanner = true;
            // Later builders register with this UIManager and fill or read the Navigator, so both
            // must exist before the first screen is built.
            s.ui = s.safe->AddComponent<UIManager>();
            s.nav = s.safe->AddComponent<Navigator>();
            // Two layers, so a screen brought to the front never covers a popup.
            s.screens = Style::Fill(s.safe, "Screens");
            s.popups = Style::Fill(s.safe, "Popups");

            // Built together with the layers, so the loading screen is there before the larger
            // steps that follow.
            BuildLoadingScreen(s);
            return false;
        }
        case 2:
            BuildHomeScreen(s);
            // The particle layer draws above every screen and popup.
            burst_ = BuildUIBurst(*s.safe);
            // Needs burst_ from the line above, as do the result and reward popups in the next
            // step.
            BuildGameScreen(s, burst_);
            return false;
        case 3:
            BuildLevelsScreen(s);
            BuildResultPopup(s)->burst = BurstsOn(burst_);
            BuildSecondChancePopup(s);
            BuildRewardPopup(s)->burst = BurstsOn(burst_);
            BuildLevelStartPopup(s);
            BuildPausePopup(s);
            return false;
        case 4:
            BuildSettingsPopup(s);
            BuildHowToPlayPopup(s);
            BuildBoosterPopup(s);
            BuildConfirmPopup(s);
            // These three builders return their popup and the Navigator entry is filled here;
            // BuildHowToPlayPopup above fills its own.
            OpenWith(s.nav->openDaily, BuildDailyRewardPopup(s));
            s.nav->dailyAvailable = [] { return DailyRewardPopup::Available(); };
            OpenWith(s.nav->openThemes, BuildThemesPopup(s));
            OpenWith(s.nav->openShop, BuildShopPopup(s));
            BuildStatisticsPopup(s);
            if (s.board != nullptr) {
                BuildBoardPopup(s);
                BuildBoardSettingsPopup(s);
            }
            return false;
        case 5:
            // Related rows and buttons of each screen and popup share one text size.
            for (Node* layer : {s.screens, s.popups}) {
                // Visits the children present at this moment, so it has to follow all the screen
                // and popup builders. One added to a layer later would not get the component.
                for (size_t i = 0; i < layer->ChildCount(); ++i) layer->Child(i)->AddComponent<SharedTextSize>();
            }

            // The toast goes in before the blocker, and both after the particle layer, since later
            // children of "Safe" draw on top.
            BuildToast(s);
            BuildInputBlocker(s);
#if RIMEFOLD_PLACEHOLDER_ADS
            // Above everything else on the canvas, the toast included.
            s.adPlaceholder = BuildAdPlaceholderView(s);
            s.ads->placeholderView = s.adPlaceholder;
#endif
            // Connected in the last step, so the controller receives the UIManager when the
            // screens, the popups and the toast are already in place.
            controller_->ui = s.ui;
            controller_->ads = s.ads;
            return true;
        default: return true;
    }
}

}  // namespace Rimefold
