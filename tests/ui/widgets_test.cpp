/*
 * Exercises small UI components on a real scene: buttons, tabs, a toggle, a coin counter, labels,
 * idle motion and the pieces that fit content to the screen. A case builds nodes on the canvas,
 * feeds in input, raises an event or changes a field, steps frames, then reads scale, position,
 * size, text or colour back. Animations are mostly probed midway with loose bounds and again once
 * they have had time to settle. A value read with no frame in between must have changed inside the
 * call itself. The banner source, the wallet event and the string table are reached through static
 * members, so they are not tied to one fixture's scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/frame_requests.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "loc/loc.h"
#include "loc/table_source.h"
#include "data/wallet.h"
#include "ui/adaptive_canvas_scaler.h"
#include "ui/banner_area.h"
#include "ui/button_icon.h"
#include "ui/coin_counter.h"
#include "ui/cover_fit.h"
#include "ui/idle_motion.h"
#include "ui/outlined_label.h"
#include "ui/safe_area.h"
#include "ui/segmented_control.h"
#include "ui/toggle_switch.h"
#include "ui/tween.h"
#include "ui/ui_button_fx.h"
#include "ui_test_scene.h"

namespace Rimefold {
namespace {

// Adds one clickable button and a click counter to the scene fixture. Cases that build other
// widgets leave these fields untouched.
class WidgetTest : public UISceneTest {
protected:
    // A 400 × 160 button with its press effect, in the middle of the screen.
    UIButtonFx* MakeButton() {
        Node* node = canvas_->AddChild("Button");
        node->SetSize({400, 160});
        node->AddComponent<Image>();
        button = node->AddComponent<Button>();
        // The subscription is a member of this derived fixture, so it is destroyed before the base
        // destructor resets the app, while the button still exists.
        clickSub = button->onClick.Subscribe([this] { ++clicks; });
        return node->AddComponent<UIButtonFx>();
    }
    // Reads x alone, so a scale that differed between the axes would go unnoticed here.
    float ScaleOf(const Node* node) const { return node->LocalScale().x; }

    // Null until MakeButton runs; a case must call that before it touches the button.
    Button* button = nullptr;
    Subscription clickSub;
    int clicks = 0;
};

TEST_F(WidgetTest, PressShrinksAndReleaseSpringsBackWithFeedback) {
    UIButtonFx* fx = MakeButton();
    Node* node = fx->GetNode();
    Frame();
    Press(node);
    // About six frames. The tight tolerance below means the shrink to 0.92 must have finished by
    // then, not merely begun.
    Run(0.1f);
    EXPECT_TRUE(fx->Pressed());
    EXPECT_NEAR(ScaleOf(node), 0.92f, 1e-4f);
    Release(CentreOf(node));
    Run(0.4f);
    EXPECT_FALSE(fx->Pressed());
    EXPECT_NEAR(ScaleOf(node), 1.0f, 1e-4f);
    EXPECT_EQ(clicks, 1);
    // Comparing whole vectors also counts the entries: a second sound or vibration anywhere in the
    // gesture would fail.
    EXPECT_EQ(sounds_, std::vector<Sfx>{Sfx::Click});
    EXPECT_EQ(vibrations_, std::vector<HapticStrength>{HapticStrength::Light});
}

TEST_F(WidgetTest, DisabledButtonNeitherShrinksNorClicks) {
    UIButtonFx* fx = MakeButton();
    button->interactable = false;
    Frame();
    Press(fx->GetNode());
    Run(0.1f);
    EXPECT_FALSE(fx->Pressed());
    // An exact comparison, unlike the tolerance used after a spring, because no animation may have
    // started.
    EXPECT_FLOAT_EQ(ScaleOf(fx->GetNode()), 1.0f);
    Release(CentreOf(fx->GetNode()));
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(WidgetTest, DraggingOffSpringsBackWithoutAClick) {
    UIButtonFx* fx = MakeButton();
    Node* node = fx->GetNode();
    Frame();
    Press(node);
    Run(0.1f);
    // The button covers x 340 to 740 and y 880 to 1040, so this point is well outside it. The
    // pointer is still down, which shows that leaving the button is enough to end the press.
    MoveTo({20, 20});
    Run(0.1f);
    EXPECT_FALSE(fx->Pressed());
    Release({20, 20});
    Run(0.4f);
    EXPECT_NEAR(ScaleOf(node), 1.0f, 1e-4f);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sounds_.empty());
}

// The pressed scale is relative to the rest scale: 1.12 × 0.92 = 1.0304. Lowering the rest scale
// during a press must not move the button, but the new value is remembered, and deactivation lands
// on it.
TEST_F(WidgetTest, RestScaleSpringsUnlessPressedAndDeactivationSnaps) {
    UIButtonFx* fx = MakeButton();
    Node* node = fx->GetNode();
    Frame();
    fx->SetRestScale({1.12f, 1.12f, 1.12f});
    Run(0.3f);
    EXPECT_NEAR(ScaleOf(node), 1.12f, 1e-4f);

    Press(node);
    Run(0.1f);
    fx->SetRestScale({1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(ScaleOf(node), 1.12f * 0.92f, 1e-3f);  // stays pressed
    // No frame runs before the checks, so the press must end and the scale must reach the latest
    // rest value, 1.0, within this call.
    node->SetActive(false);
    EXPECT_FALSE(fx->Pressed());
    EXPECT_FLOAT_EQ(ScaleOf(node), 1.0f);
}

// A bar with three options of unequal width, laid edge to edge: they cover −450 to −150, −150 to
// 250 and 250 to 450. The unequal widths make the highlight prove that it follows both the
// position and the size of an option.
class SegmentedTest : public WidgetTest {
protected:
    void SetUp() override {
        Node* bar = canvas_->AddChild("Tabs");
        bar->SetSize({900, 120});
        control = bar->AddComponent<SegmentedControl>();
        control->highlight = bar->AddChild("Highlight");
        // Neither number matches an option: a width still at 10 shows that the highlight was never
        // fitted, and a height of 120 would show that it copied more than the width.
        control->highlight->SetSize({10, 100});
        const float widths[] = {300, 400, 200};
        const float xs[] = {-300, 50, 350};
        for (int i = 0; i < 3; ++i) {
            Node* option = bar->AddChild("Option" + std::to_string(i));
            option->SetSize({widths[i], 120});
            option->SetAnchoredPosition({xs[i], 0});
            option->AddComponent<Image>();
            control->options.push_back(option->AddComponent<Button>());
            if (i < 2) control->labels.push_back(option->AddComponent<Label>());  // the last has no label
        }
        changes = control->Changed.Subscribe([this](int i) { changed.push_back(i); });
        Frame();
    }
    SegmentedControl* control = nullptr;
    Subscription changes;
    std::vector<int> changed;
};

// Runs no frame after selecting, so the highlight and the text colours must be in place when
// Select returns. An index of −1 means that nothing is selected yet.
TEST_F(SegmentedTest, SelectingFromCodeIsInstantAndSilent) {
    EXPECT_EQ(control->Selected(), -1);
    control->Select(1);
    EXPECT_EQ(control->Selected(), 1);
    EXPECT_EQ(control->highlight->AnchoredPosition(), (Vec2{50, 0}));
    EXPECT_FLOAT_EQ(control->highlight->Size().x, 400.0f);
    EXPECT_FLOAT_EQ(control->highlight->Size().y, 100.0f);
    EXPECT_EQ(control->labels[1]->color, control->selectedText);
    EXPECT_EQ(control->labels[0]->color, control->normalText);
    EXPECT_TRUE(changed.empty());
}

TEST_F(SegmentedTest, TapSlidesTheHighlightAndNotifiesOnce) {
    control->Select(0);
    Tap(control->options[2]->GetNode());
    // The highlight started at −300 and is heading for 350, so a value below 350 straight after
    // the tap rules out a jump.
    EXPECT_LT(control->highlight->AnchoredPosition().x, 350.0f);  // still sliding
    Run(0.3f);
    EXPECT_NEAR(control->highlight->AnchoredPosition().x, 350.0f, 1e-3f);
    EXPECT_NEAR(control->highlight->Size().x, 200.0f, 1e-3f);
    Tap(control->options[2]->GetNode());  // the selected one again
    // Asks for a notification explicitly, yet the index is already 2. The single entry in the list
    // shows that repeats are dropped by tap and by code alike, and that the silent Select(0) above
    // added nothing.
    control->Select(2, true);
    EXPECT_EQ(changed, std::vector<int>{2});
}

TEST_F(SegmentedTest, OutOfRangeIsIgnoredAndOptionsCanBeDisabled) {
    control->Select(1);
    // One below the range, one just past the last of three options, and one far out.
    for (int bad : {-1, 3, 99}) {
        control->Select(bad, true);
        control->SetInteractable(bad, false);
        control->SetLabel(bad, "x");
    }
    // Index 2 is a valid option, but the labels list holds only two entries, so the bounds of that
    // list matter separately from those of the options.
    control->SetLabel(2, "no label here");
    EXPECT_EQ(control->Selected(), 1);
    control->SetInteractable(0, false);
    Tap(control->options[0]->GetNode());
    EXPECT_EQ(control->Selected(), 1);
    EXPECT_TRUE(changed.empty());
}

TEST_F(WidgetTest, ToggleSetFromCodeIsSilentAndATapFlipsIt) {
    Node* node = canvas_->AddChild("Toggle");
    node->SetSize({160, 90});
    auto* toggle = node->AddComponent<ToggleSwitch>();
    toggle->track = node->AddComponent<Image>();
    toggle->knob = node->AddChild("Knob");
    // The non-zero height shows that sliding changes x alone: y must still be 3 at both ends.
    toggle->knob->SetAnchoredPosition({0, 3});
    // The sprites are told apart by address, so empty ones are enough.
    Sprite on;
    Sprite off;
    toggle->onSprite = &on;
    toggle->offSprite = &off;
    std::vector<bool> changes;
    // Declared after the vector its callback writes to, so the subscription is destroyed first.
    Subscription sub = toggle->Changed.Subscribe([&](bool v) { changes.push_back(v); });
    Frame();

    toggle->Set(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->track->sprite, &on);
    EXPECT_EQ(toggle->knob->AnchoredPosition(), (Vec2{36, 3}));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(sounds_.empty());

    // The state and the track sprite switch with the tap, while the knob needs further frames to
    // travel from 36 to −36.
    Tap(node);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(toggle->track->sprite, &off);
    EXPECT_GT(toggle->knob->AnchoredPosition().x, -36.0f);  // sliding
    Run(0.3f);
    EXPECT_NEAR(toggle->knob->AnchoredPosition().x, -36.0f, 1e-3f);
    EXPECT_FLOAT_EQ(toggle->knob->AnchoredPosition().y, 3.0f);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(sounds_, std::vector<Sfx>{Sfx::Click});
    EXPECT_EQ(vibrations_, std::vector<HapticStrength>{HapticStrength::Light});
}

TEST_F(WidgetTest, SafeAreaFollowsInsetsAndStandsOnTheBanner) {
    // A 1080 × 1920 screen at scale factor 2 would need a 2160 × 3840 screen;
    // use that so the banner arithmetic reads in whole numbers.
    SetScreen(2160, 3840, {0, 40, 2160, 3740});  // 40 px bottom inset, 60 px top
    Frame();
    Node* content = canvas_->AddChild("Safe");
    auto* safe = content->AddComponent<SafeArea>();
    safe->aboveBanner = true;
    float banner = 0.0f;
    // The source refers to a local variable, so it is cleared at the end of the case, before that
    // variable goes out of scope.
    BannerArea::SetSource([&] { return banner; });
    Frame();
    EXPECT_FLOAT_EQ(content->AnchorMin().y, 40.0f / 3840.0f);
    EXPECT_FLOAT_EQ(content->AnchorMax().y, 3780.0f / 3840.0f);
    EXPECT_FLOAT_EQ(content->AnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(content->AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(content->OffsetMin().y, 0.0f);

    // The variable and the event are changed together, so whoever asks the source and whoever
    // listens get the same height. The reserve is checked without a frame, so the event handler
    // itself must apply it.
    banner = 150.0f;
    BannerArea::HeightChanged.Raise(banner);
    // The banner and a finger's width over it, less the inset, in units: (150 + 63 − 40) / 2.
    const float units = (150.0f + BannerArea::GapPixels() - 40.0f) / 2.0f;
    EXPECT_NEAR(BannerArea::GapPixels(), 63.0f, 0.1f);  // 10 mm at 160 dots per inch
    EXPECT_FLOAT_EQ(safe->bannerUnits, units);
    EXPECT_FLOAT_EQ(content->OffsetMin().y, units);

    SetScreen(2400, 3840, {100, 40, 2200, 3740});  // rotated into a notch on the left
    Frame();
    EXPECT_FLOAT_EQ(content->AnchorMin().x, 100.0f / 2400.0f);
    EXPECT_FLOAT_EQ(content->OffsetMin().y, units);  // the banner reserve survives a re-fit

    content->SetActive(false);
    BannerArea::HeightChanged.Raise(500.0f);
    EXPECT_FLOAT_EQ(safe->bannerUnits, units);  // not listening while inactive
    // Changed without raising the event, so only a fresh read of the source can bring the reserve
    // to 0. No banner also means no gap: the formula above would otherwise leave (0 + 63 − 40) / 2
    // = 11.5 units.
    banner = 0.0f;
    content->SetActive(true);
    EXPECT_FLOAT_EQ(safe->bannerUnits, 0.0f);  // re-reads the banner on activation
    BannerArea::SetSource({});
}

// The choice turns on width over height. 1080 × 1920 and 540 × 960 give 0.5625 and 1080 × 2400
// gives 0.45, and these match the width (0). 1536 × 2048 gives 0.75 and 1920 × 1080 about 1.78,
// and these match the height (1).
TEST_F(WidgetTest, AdaptiveScalerFitsWidthOnTallScreensAndHeightOnWide) {
    struct Case {
        int width;
        int height;
        float match;
    };
    const Case cases[] = {
        {1080, 1920, 0.0f}, {1080, 2400, 0.0f}, {540, 960, 0.0f}, {1536, 2048, 1.0f}, {1920, 1080, 1.0f}};
    auto* scaler = canvas_->AddComponent<AdaptiveCanvasScaler>();
    Canvas* canvas = canvas_->GetComponent<Canvas>();
    for (const Case& c : cases) {
        SetScreen(c.width, c.height, {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        Frame();
        Frame();
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    }
    // The field was never assigned here, so the component must have found the canvas on its own
    // node.
    EXPECT_EQ(scaler->scaler, canvas);
}

// Builds a counter with a label and an icon that shows numbers in full, and puts it in the state
// of having shown nothing, which is −1.
class CoinCounterTest : public WidgetTest {
protected:
    void SetUp() override {
        Loc::SetTableSource(TableFromText("key,en\n"));
        Node* node = canvas_->AddChild("Coins");
        counter = node->AddComponent<CoinCounter>();
        counter->label = node->AddComponent<Label>();
        counter->icon = node->AddChild("Icon");
        counter->shortFormat = false;
        Frame();
        // Another test of this process may have loaded a player record, whose
        // balance the counter showed on activation; start from nothing shown.
        counter->shown = -1;
    }
    CoinCounter* counter = nullptr;
};

// The first change is checked without a frame: with nothing shown before, there is no number to
// count from. The second is caught between 1,200 and 1,300 with the icon enlarged, then must end
// exactly on the value and at rest scale.
TEST_F(CoinCounterTest, FirstValueAppearsAtOnceThenRisesCountUpWithAPop) {
    counter->OnChanged(1200);
    EXPECT_EQ(counter->label->text, "1,200");
    EXPECT_FLOAT_EQ(counter->icon->LocalScale().x, 1.0f);

    counter->OnChanged(1300);
    Run(0.15f);
    EXPECT_GT(counter->shown, 1200);
    EXPECT_LT(counter->shown, 1300);
    EXPECT_GT(counter->icon->LocalScale().x, 1.1f);
    Run(0.5f);
    EXPECT_EQ(counter->shown, 1300);
    EXPECT_EQ(counter->label->text, "1,300");
    EXPECT_FLOAT_EQ(counter->icon->LocalScale().x, 1.0f);
}

TEST_F(CoinCounterTest, FallCountsDownWithoutAPop) {
    // Gives the counter a shown value first, so that the next change counts from 500 instead of
    // appearing at once as a first value does.
    counter->Set(500, true);
    counter->OnChanged(200);
    Run(0.1f);
    EXPECT_LT(counter->shown, 500);
    EXPECT_GT(counter->shown, 200);
    EXPECT_FLOAT_EQ(counter->icon->LocalScale().x, 1.0f);
    Run(0.6f);
    EXPECT_EQ(counter->label->text, "200");
}

// A new rise arrives every 0.1 s, while the icon is still enlarged from the last one. A pop that
// took the current scale as its resting scale would grow the icon a little more each time.
TEST_F(CoinCounterTest, QuickRisesNeverGrowTheIconForGood) {
    counter->Set(0, true);
    for (int i = 1; i <= 6; ++i) {
        counter->OnChanged(i * 10);
        Run(0.1f);
    }
    Run(1.0f);
    EXPECT_FLOAT_EQ(counter->icon->LocalScale().x, 1.0f);
    EXPECT_EQ(counter->shown, 60);
}

TEST_F(CoinCounterTest, ListensToTheWalletOnlyWhileActive) {
    counter->Set(10, true);
    Wallet::CoinsChanged.Raise(40);
    Run(0.7f);
    EXPECT_EQ(counter->shown, 40);
    counter->GetNode()->SetActive(false);
    // The event is raised directly and then given the same 0.7 s that was enough for the count to
    // 40, so a value still at 40 means that the counter did not hear it.
    Wallet::CoinsChanged.Raise(90);
    Run(0.7f);
    EXPECT_EQ(counter->shown, 40);
}

TEST_F(WidgetTest, ButtonIconKeepsTheLabelClearOfTheIcon) {
    Node* button = canvas_->AddChild("Buy");
    button->SetSize({400, 140});
    Node* icon = button->AddChild("Icon");
    icon->SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->SetSize({60, 60});
    icon->SetAnchoredPosition({50, 0});  // right edge at 80
    Node* text = button->AddChild("Label");
    text->StretchToParent();
    text->SetOffsetMin({20, 10});
    auto* label = text->AddComponent<Label>();
    // NaN marks the label's own left offset as not yet recorded. The first Show stores 20 in it,
    // and the caller keeps the variable between calls so that hiding the icon can restore that
    // offset.
    float labelLeft = std::numeric_limits<float>::quiet_NaN();

    ButtonIcon::Show(icon, label, true, labelLeft);
    EXPECT_FLOAT_EQ(labelLeft, 20.0f);
    EXPECT_TRUE(icon->ActiveSelf());
    // The icon is centred 50 from the left edge and is 60 wide, so it ends at 80; the label starts
    // 6 further on. Only the left offset moves, and wrapping is off while the icon shows.
    EXPECT_FLOAT_EQ(text->OffsetMin().x, 86.0f);
    EXPECT_FLOAT_EQ(text->OffsetMin().y, 10.0f);
    EXPECT_FALSE(label->wrap);

    ButtonIcon::Show(icon, label, false, labelLeft);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FLOAT_EQ(text->OffsetMin().x, 20.0f);
    EXPECT_TRUE(label->wrap);

    ButtonIcon::Show(nullptr, nullptr, true, labelLeft);  // nothing to do, nothing breaks
}

// The swing is a fraction of the node's own scale: a rest scale of 2 and an amount of 0.1 peak at
// 2.2. The rest scale is 2 rather than 1 so that a motion which ignored it would fail.
TEST_F(WidgetTest, IdleMotionGrowsFromRestPlaysThenRestsUntilInput) {
    Node* node = canvas_->AddChild("Idle");
    node->SetLocalScale(2.0f);
    auto* motion = node->AddComponent<IdleMotion>();
    motion->period = 1.0f;
    motion->amount = 0.1f;
    Frame(0.0f);
    Frame();
    EXPECT_NEAR(node->LocalScale().x, 2.0f, 0.005f) << "it starts from rest, not mid-swing";
    Run(1.25f);  // past the ease-in, at a quarter period: the peak
    EXPECT_NEAR(node->LocalScale().x, 2.0f * 1.1f, 0.01f);
    EXPECT_TRUE(FrameRequests::Moving());

    Run(FrameRequests::IdleMotionSeconds + IdleMotion::EaseSeconds);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2.0f) << "at rest once the screen has been still a while";
    EXPECT_FALSE(FrameRequests::Moving()) << "nothing asks for frames on a resting screen";

    TapAt({5, 5});  // any input, even on nothing
    Run(1.0f);
    // Uses the distance from rest because the swing may be on either side of it at this moment.
    EXPECT_GT(std::fabs(node->LocalScale().x - 2.0f), 0.01f) << "input wakes it";

    motion->kind = IdleMotion::Kind::Spin;
    // The amount changes meaning with the kind: a fraction of the scale before, degrees per second
    // here. Half a second gives 45 degrees, and the rotation decreases.
    motion->amount = 90.0f;
    const float before = node->Rotation();
    Run(0.5f);
    EXPECT_NEAR(node->Rotation() - before, -45.0f, 1.0f) << "90 degrees a second at full motion";
}

TEST_F(WidgetTest, TweensAskForFramesOnlyForWhatCanBeSeen) {
    Node* hand = canvas_->AddChild("Hand");
    // A loop count of −1 repeats without end, so this tween could ask for frames forever if
    // visibility were not considered.
    Tween::To(hand, 1.8f, [hand](float k) { hand->SetLocalScale(1.0f + 0.1f * k); }).SetLoops(-1);
    Frame();
    Frame();
    EXPECT_TRUE(FrameRequests::Moving());
    hand->SetActive(false);  // its screen was left
    Frame();
    EXPECT_FALSE(FrameRequests::Moving()) << "an endless tween on a hidden node keeps nothing awake";

    Node* hidden = canvas_->AddChild("Hidden");
    hidden->SetActive(false);
    bool done = false;
    Tween::To(hidden, 2.0f, [](float) {}).OnComplete([&done] { done = true; });
    Frame();
    Frame();
    EXPECT_FALSE(FrameRequests::Moving());
    // Two frames have already used 2/60 s of the 2 s, so the wake-up is due about 1.967 s from
    // now.
    EXPECT_NEAR(FrameRequests::NextAt() - Time::RealtimeSinceStartup(), 2.0 - 2.0 / 60.0, 0.001)
        << "a frame comes when it ends, for what its end does";
    // One long frame covers the remaining time. The completion callback must run even though the
    // node is hidden.
    Frame(2.0f);
    EXPECT_TRUE(done);
}

// The picture takes the larger of the two ratios of room to picture, so it covers both sides. For
// 1080 × 2400 the ratios are 1 and 1.25, giving 1350 × 2400; for 1440 × 1920 they are 1.33 and 1,
// giving 1440 × 2560. In a 540 × 960 room both are 0.5 and nothing is cropped.
TEST_F(WidgetTest, CoverFitCropsRatherThanSquashes) {
    struct Case {
        Vec2 room;
        Vec2 expected;
    };
    const Case cases[] = {{{1080, 2400}, {1350, 2400}}, {{1440, 1920}, {1440, 2560}}, {{540, 960}, {540, 960}}};
    Sprite picture;
    picture.naturalSize = {1080, 1920};
    Node* room = canvas_->AddChild("Room");
    Node* node = room->AddChild("Backdrop");
    node->AddComponent<Image>()->sprite = &picture;
    node->AddComponent<CoverFit>();
    for (const Case& c : cases) {
        // Only the parent is resized, so the fit must be worked out again by the next frame.
        room->SetSize(c.room);
        Frame();
        EXPECT_NEAR(node->Size().x, c.expected.x, 0.01f) << c.room.x << "x" << c.room.y;
        EXPECT_NEAR(node->Size().y, c.expected.y, 0.01f) << c.room.x << "x" << c.room.y;
        EXPECT_EQ(node->AnchoredPosition(), (Vec2{0, 0}));
    }
}

TEST_F(WidgetTest, OutlinedLabelCopiesFollowTheSourceTextSizeAndFade) {
    Node* node = canvas_->AddChild("Praise");
    node->SetSize({600, 160});
    Image* glow = node->AddChild("Glow")->AddComponent<Image>();
    Label* source = node->AddComponent<Label>();
    source->fontSize = 100;
    auto* outlined = OutlinedLabel::Build(node, source, 8, glow);
    const Color face = Color::FromRgb8(255, 214, 92);
    const Color rim = Color::FromRgb8(140, 52, 0);
    outlined->SetColors(face, rim, face);
    // The face is drawn last, above the rim and the drop.
    EXPECT_EQ(node->Child(node->ChildCount() - 1), outlined->face->GetNode());

    // Only the source label changes after Build; one frame must carry its text, size and alpha to
    // the rim, the drop and the face.
    source->text = "Avalanche!";
    source->fontSize = 90;
    source->color.a = 0.4f;
    Frame();
    std::vector<Label*> copies(outlined->rim.begin(), outlined->rim.end());
    copies.push_back(outlined->drop);
    copies.push_back(outlined->face);
    for (const Label* copy : copies) {
        EXPECT_EQ(copy->text, "Avalanche!");
        EXPECT_FLOAT_EQ(copy->fontSize, 90.0f);
        EXPECT_FLOAT_EQ(copy->color.a, 0.4f);
    }
    EXPECT_EQ(outlined->face->color, face.WithAlpha(0.4f));
    EXPECT_EQ(outlined->rim[3]->color, rim.WithAlpha(0.4f));
    EXPECT_EQ(source->color, rim.WithAlpha(0.4f));  // the source itself is the rim's centre
    // The glow has a strength of its own, so the fade multiplies it, whereas the labels take the
    // source's alpha as it is.
    EXPECT_FLOAT_EQ(glow->color.a, outlined->glowAlpha * 0.4f);
    // The rim surrounds the face: its copies sit all around it.
    float left = 0, right = 0, up = 0, down = 0;
    for (const Label* copy : outlined->rim) {
        // The offset from the parent's corner is the copy's displacement, so the extremes on each
        // side should equal the outline width of 8 passed to Build.
        const Vec2 at = copy->GetNode()->OffsetMin();
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        down = std::min(down, at.y);
        up = std::max(up, at.y);
    }
    EXPECT_FLOAT_EQ(right, 8.0f);
    EXPECT_FLOAT_EQ(left, -8.0f);
    EXPECT_NEAR(up, 8.0f, 1e-4f);
    EXPECT_NEAR(down, -8.0f, 1e-4f);
}

}  // namespace
}  // namespace Rimefold
