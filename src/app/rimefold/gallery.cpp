/*
 * Builds a tree of nodes and components for one screen, then lets a director play it on timers.
 * BuildGallery creates the canvas and its layers; the other Build functions fill them and store
 * the widgets to be driven in the director's fields. These fields must be set before the
 * director's OnCreate runs, because it uses them without null checks. Scripted steps and real taps
 * work on the same widgets and the same coin balance, so either can happen at any point of the
 * loop. Positions count upwards from an anchor, so a negative y means down from the top.
 */
#include "app/rimefold/gallery.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "loc/loc.h"
#include "ui/adaptive_canvas_scaler.h"
#include "ui/button_icon.h"
#include "ui/coin_counter.h"
#include "ui/confirm_popup.h"
#include "ui/cover_fit.h"
#include "ui/idle_motion.h"
#include "ui/safe_area.h"
#include "ui/segmented_control.h"
#include "ui/stretchable_svg.h"
#include "ui/theme_background.h"
#include "ui/toast.h"
#include "ui/toggle_switch.h"
#include "ui/tween.h"
#include "ui/tween_ext.h"
#include "ui/ui_button_fx.h"
#include "ui/ui_manager.h"

namespace Rimefold {
namespace {

// The gallery's palette and type sizes, in reference units (1080 × 1920).
constexpr Color Ink = Color::FromRgb8(27, 58, 92);
constexpr Color Caption = Color::FromRgb8(45, 111, 179);
constexpr Color Muted = Color::FromRgb8(98, 128, 160);
constexpr Color White = Color::FromRgb8(255, 255, 255);
constexpr Color GoldInk = Color::FromRgb8(91, 51, 0);
// The fourth value is alpha: 90 of 255, about 35%, so the backdrop still shows through the shadow.
constexpr Color TitleShadow = Color::FromRgb8(13, 53, 94, 90);
// In the 1080-wide column this leaves 40 units at each side.
constexpr float CardWidth = 1000.0f;
// The card art's face sits inside its shadow: 16 units at the sides, 8 on top, 26 below.
constexpr float CardSide = 16.0f;
constexpr float CardTop = 8.0f;
constexpr float CardBottom = 26.0f;

// One lane of the easing card; `name` serves both as the node's name and as the visible caption.
struct CurveName {
    Ease ease;
    const char* name;
};
// The order decides the layout: entries 0 to 5 fill the left column and 6 to 11 the right. With
// fewer entries than EaseCount the array would still compile, but the rest would have a null name,
// which BuildEasing hands on as text.
constexpr std::array<CurveName, EaseCount> Curves = {{
    {Ease::Linear, "Linear"},       {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::OutCubic, "OutCubic"},   {Ease::InCubic, "InCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::OutBack, "OutBack"},   {Ease::InBack, "InBack"},
    {Ease::OutElastic, "OutElastic"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutSine, "InOutSine"},
}};

const Sprite* Art(const char* name) { return Resources::GetSprite(std::string("art/ui/") + name); }

// Puts both anchors on one point, so `size` is absolute and doesn't follow the parent. `position`
// runs from that point to the node's centre: the header's title at {0, 1}, {330, -96}, sized {560,
// 120}, covers 50 to 610 from the left and 36 to 156 from the top.
Node* Place(Node* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* node = parent->AddChild(name);
    node->SetAnchors(anchor, anchor);
    node->SetAnchoredPosition(position);
    node->SetSize(size);
    return node;
}

// Pictures ignore taps unless `hit` is set, so decoration never takes a tap meant for a button
// beneath it. Callers that want a plain colour pass a null sprite and set the colour on the
// returned image.
Image* AddPicture(Node* node, const Sprite* sprite, bool hit = false) {
    Image* image = node->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = hit;
    return image;
}

// The label gets its own node filling `parent`, so the parent's size is the text's box and callers
// place text by placing the parent. Text stays on one line unless the caller turns wrap on
// afterwards, as the confirmation's message does.
Label* AddText(Node* parent, const char* name, const std::string& text, float size, Color color,
               TextAlign align = TextAlign::Center, FontWeight weight = FontWeight::Regular) {
    Node* node = parent->AddChild(name);
    node->StretchToParent();
    Label* label = node->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->align = align;
    label->weight = weight;
    label->autoShrink = true;
    label->wrap = false;
    return label;
}

// A title with a soft shadow drawn as a second, darker copy below it.
void AddTitle(Node* parent, const std::string& text, float size) {
    // Siblings draw in order, so the shadow has to be added before the white text to lie behind
    // it. The text is copied into two labels; a title changed later must be changed in both.
    Node* shadow = parent->AddChild("Shadow");
    shadow->StretchToParent();
    shadow->SetAnchoredPosition({0, -6});
    AddText(shadow, "Text", text, size, TitleShadow, TextAlign::Center, FontWeight::Bold);
    AddText(parent, "Text", text, size, White, TextAlign::Center, FontWeight::Bold);
}

// Pointers into the node tree, which owns what they point to, so copies are cheap and refer to the
// same button. `icon` stays null for a button made without icon art.
struct GalleryButton {
    Node* node = nullptr;
    Button* button = nullptr;
    UIButtonFx* fx = nullptr;
    Label* label = nullptr;
    Node* icon = nullptr;
};

// A button face stretched to `size`, its caption lifted above the face's lip,
// and an optional icon at its left.
GalleryButton AddButton(Node* parent, const char* name, const char* art, Vec2 anchor, Vec2 position, Vec2 size,
                        const std::string& text, Color ink, const char* iconArt = nullptr) {
    GalleryButton b;
    b.node = Place(parent, name, anchor, position, size);
    // The art is stretched for exactly this size, so resizing the node later needs new art. It is
    // the button's only hit target; the label and icon let taps through.
    AddPicture(b.node, StretchedArt(art, size), true);
    b.button = b.node->AddComponent<Button>();
    b.fx = b.node->AddComponent<UIButtonFx>();
    Node* face = b.node->AddChild("Face");
    face->StretchToParent();
    // With 30 units cut below and 12 above, the face's centre sits (30 - 12) / 2 = 9 units above
    // the button's centre.
    face->SetOffsetMin({40, 30});
    face->SetOffsetMax({-40, -12});
    b.label = AddText(face, "Label", text, size.y * 0.36f, ink, TextAlign::Center, FontWeight::Bold);
    if (iconArt != nullptr) {
        // Everything scales with the height: a 176-high button gets an 88-unit icon centred at 44
        // + 10 = 54, so its left edge is 10 units inside the face.
        const float side = size.y * 0.5f;
        b.icon = Place(face, "Icon", {0, 0.5f}, {side * 0.5f + 10, 0}, {side, side});
        AddPicture(b.icon, Art(iconArt));
        // The caption centres in the room right of the icon.
        float labelLeft = std::numeric_limits<float>::quiet_NaN();
        ButtonIcon::Show(b.icon, b.label, true, labelLeft);
        // Brings the label's right edge in by a quarter of the icon, 22 units for an 88-unit icon,
        // so the text doesn't run to the end of the face.
        b.label->GetNode()->SetOffsetMax({-side * 0.25f, 0});
    }
    return b;
}

// A card: the stretched card art with a caption at its top-left; returns the
// content area inside the face, below the caption.
Node* AddCard(Node* parent, const char* name, float top, float height, const char* caption) {
    // `top` is measured down from the parent's top edge, while a position names the centre, hence
    // the half height. Top 18 and height 472 give y = -254, and the card covers 18 to 490. Callers
    // pick the tops so that 14 units separate the cards: the next one starts at 504.
    Node* card = Place(parent, name, {0.5f, 1}, {0, -top - height / 2}, {CardWidth, height});
    AddPicture(card, StretchedArt("card", {CardWidth, height}));
    Node* head = card->AddChild("Caption");
    head->SetAnchors({0, 1}, {1, 1});
    head->SetPivot({0.5f, 1});
    // The head is stretched sideways, so its width is given relative to the card: 1000 - 2 × 52 =
    // 896. Its pivot is at the top, so the position below sets the top edge, 26 units under the
    // card's.
    head->SetSizeDelta({-2 * (CardSide + 36), 56});
    head->SetAnchoredPosition({0, -CardTop - 18});
    AddText(head, "Text", caption, 38, Caption, TextAlign::Left, FontWeight::Bold);
    Node* content = card->AddChild("Content");
    content->StretchToParent();
    // The content is 896 wide and 134 lower than the card: 44 units go below it and 90 above. A
    // 472-high card leaves 338, and the Build functions' positions are worked out from such
    // numbers.
    content->SetOffsetMin({CardSide + 36, CardBottom + 18});
    content->SetOffsetMax({-CardSide - 36, -CardTop - 82});
    return content;
}

// --- screens and popups of the gallery ------------------------------------

class GalleryScreen : public UIScreen {};

// Adds nothing to UIPopup, but gives this popup a type of its own, apart from the ConfirmPopup
// that is looked up by type.
class RewardPopup : public UIPopup {};

// Plays the gallery's story on a loop and keeps the coin counter busy.
class GalleryDirector : public Behaviour {
public:
    UIManager* manager = nullptr;
    RewardPopup* reward = nullptr;
    CoinCounter* coins = nullptr;
    SegmentedControl* tabs = nullptr;
    ToggleSwitch* music = nullptr;
    UIButtonFx* demoPress = nullptr;
    // Filled by BuildButtons as play, settings, shop; BuildGallery attaches the click handlers by
    // these indices.
    std::vector<GalleryButton> actions;
    // The true amount lives here and the counter is only told about it. Nothing resets it, so it
    // grows with each pass of the story.
    int64_t balance = 1250;

    // Sets the state the story starts from: 1250 coins, the first tab, music off. Story then moves
    // the tab and flips the switch, and undoes both before it repeats.
    void OnCreate() override {
        manager->Show<GalleryScreen>(true);
        coins->Set(balance, true);
        tabs->Select(0);
        music->Set(false);
        Tween::Delay(this, 0.0f, [this] { Story(); });
    }

    // Used by both the story and the settings button. Without a registered ConfirmPopup it does
    // nothing, and accepting only shows a toast: the program keeps running.
    void AskToLeave() {
        auto* confirm = manager->Get<ConfirmPopup>();
        if (confirm == nullptr) return;
        confirm->Show(Loc::Get("quit_title"), Loc::Get("quit_message"), Loc::Get("quit"), Loc::Get("cancel"),
                      [this] { manager->ShowToast(Loc::Get("quit")); });
    }

    void Collect() {
        // The popup's "+250" is written separately in BuildRewardPopup, so the two numbers must be
        // changed together.
        balance += 250;
        coins->Set(balance, false);
        reward->Close();
    }

private:
    // One pass of the story, about nine seconds long, then the next.
    void Story() {
        // All steps are scheduled at once, and each time counts from the start of the pass, not
        // from the step before. Moving one step therefore leaves the others where they are.
        At(0.30f, [this] {
            balance += 120;
            coins->Set(balance, false);
        });
        At(0.45f, [this] { manager->ShowToast(Loc::Get("welcome_back"), 2.4f); });
        At(0.70f, [this] { tabs->Select(1, true, false); });
        // A click flips the switch instead of setting a state, so this one and the one at 7.40
        // cancel out within a pass.
        At(0.95f, [this] { music->OnPointerClick({}); });
        // The press is held for 0.45 seconds. It goes to the effect component and not to the
        // Button, so the settings button is seen pressed without its confirmation opening.
        At(1.35f, [this] { demoPress->OnPointerDown({}); });
        At(1.80f, [this] { demoPress->OnPointerUp({}); });
        At(3.00f, [this] { reward->Open(); });
        // The reward popup opened at 3.00 is still up unless someone closed it, which is how the
        // confirmation comes to lie over it. The step at 7.20 then closes both.
        At(5.00f, [this] { AskToLeave(); });
        At(7.20f, [this] { manager->CloseAllPopups(); });
        At(7.40f, [this] {
            tabs->Select(0, true, false);
            music->OnPointerClick({});
        });
        // Must stay the latest step, or the next pass would start while this one still has steps
        // to run.
        At(9.00f, [this] { Story(); });
    }
    void At(float seconds, Tween::Action step) { Tween::Delay(this, seconds, std::move(step)); }
};

// Keeps subscriptions made while building alive as long as the scene.
class Keeper : public Behaviour {
public:
    // The stored handlers capture the director as a raw pointer. This component sits on the same
    // node as the director, so the two share a lifetime.
    std::vector<Subscription> subscriptions;
};

// --- the screen's parts ----------------------------------------------------

void BuildHeader(Node* screen, CoinCounter*& counter) {
    // The title hangs from the left edge and the coin pill from the right, each with a 50-unit
    // margin, so extra width opens up between them. `counter` is an output: it fills the
    // director's field directly.
    Node* title = Place(screen, "Title", {0, 1}, {330, -96}, {560, 120});
    AddTitle(title, "Rimefold", 100);
    Node* subtitle = Place(screen, "Subtitle", {0, 1}, {330, -178}, {560, 50});
    AddText(subtitle, "Text", "Interface gallery", 38, White.WithAlpha(0.92f));

    Node* pill = Place(screen, "Coins", {1, 1}, {-200, -110}, {300, 100});
    AddPicture(pill, StretchedArt("button_secondary", {300, 100}));
    Node* coin = Place(pill, "Icon", {0, 0.5f}, {52, 4}, {84, 84});
    AddPicture(coin, Art("icon_coin"));
    Node* amount = pill->AddChild("Amount");
    amount->StretchToParent();
    // The coin ends at 52 + 42 = 94, so the amount starts 6 units to its right.
    amount->SetOffsetMin({100, 14});
    amount->SetOffsetMax({-24, -4});
    counter = pill->AddComponent<CoinCounter>();
    // Empty for now; the director's OnCreate sets the first amount.
    counter->label = AddText(amount, "Text", "", 44, Ink, TextAlign::Center, FontWeight::Bold);
    counter->icon = coin;
    counter->shortFormat = false;
}

void BuildButtons(Node* screen, GalleryDirector* director) {
    // The content is 896 × 338. Play takes the top 176 units and the lower row the bottom 152,
    // with 10 between. The lower buttons span 2 to 428 and 468 to 894.
    Node* content = AddCard(screen, "Buttons", 18, 472, "Buttons");
    const GalleryButton play = AddButton(content, "Play", "button_primary", {0.5f, 1}, {0, -88}, {640, 176},
                                         Loc::Get("play"), White, "icon_play");
    const GalleryButton settings = AddButton(content, "Settings", "button_secondary", {0, 0}, {215, 76}, {426, 152},
                                             Loc::Get("settings"), Ink, "icon_gear");
    const GalleryButton shop = AddButton(content, "Shop", "button_gold", {1, 0}, {-215, 76}, {426, 152},
                                         Loc::Number(120), GoldInk, "icon_coin");

    // Keep this order, since the click handlers are attached by index.
    director->actions = {play, settings, shop};
    director->demoPress = settings.fx;
}

void BuildControls(Node* screen, GalleryDirector* director) {
    Node* content = AddCard(screen, "Controls", 504, 540, "Controls");

    Node* bar = Place(content, "Tabs", {0.5f, 1}, {0, -56}, {880, 112});
    AddPicture(bar, StretchedArt("segment_track", {880, 112}));
    auto* tabs = bar->AddComponent<SegmentedControl>();
    // Added before the options so that it draws behind their labels.
    Node* highlight = Place(bar, "Highlight", {0.5f, 0.5f}, {0, 2}, {280, 92});
    AddPicture(highlight, StretchedArt("segment_highlight", {280, 92}));
    tabs->highlight = highlight;
    // Each key is both the node's name and the text's key, and its place here is the tab index
    // that Select takes.
    const char* keys[] = {"classic", "levels", "shop"};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -288, 0 and 288; with a width of 280 that leaves 8 units between options
        // and 12 at each end of the bar.
        Node* option = Place(bar, keys[i], {0.5f, 0.5f}, {(i - 1) * 288.0f, 2}, {280, 92});
        // Invisible, but still a hit target: it makes the whole option tappable and not just its
        // text.
        Image* hit = AddPicture(option, nullptr, true);
        hit->color = White.WithAlpha(0.0f);
        // Options and labels are pushed in step, so one index means the same tab in both lists.
        tabs->options.push_back(option->AddComponent<Button>());
        tabs->labels.push_back(AddText(option, "Label", Loc::Get(keys[i]), 38, tabs->normalText, TextAlign::Center,
                                       FontWeight::Bold));
    }
    director->tabs = tabs;

    const char* toggleKeys[] = {"sound", "music", "vibration"};
    const bool states[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        // Centres at 145, 445 and 745 with a width of 290 leave 10 units between the rows.
        Node* row = Place(content, toggleKeys[i], {0, 1}, {145.0f + i * 300.0f, -210}, {290, 150});
        Node* caption = Place(row, "Caption", {0.5f, 1}, {0, -22}, {290, 44});
        AddText(caption, "Text", Loc::Get(toggleKeys[i]), 34, Ink, TextAlign::Center, FontWeight::Bold);
        Node* sw = Place(row, "Switch", {0.5f, 0}, {0, 50}, {168, 96});
        auto* toggle = sw->AddComponent<ToggleSwitch>();
        toggle->track = AddPicture(sw, Art("toggle_off"), true);
        toggle->onSprite = Art("toggle_on");
        toggle->offSprite = Art("toggle_off");
        toggle->knob = Place(sw, "Knob", {0.5f, 0.5f}, {0, 0}, {88, 88});
        // Half the track is 84 and half the knob 44, so a knob 36 units off centre stops 4 units
        // short of the track's end.
        toggle->knobTravel = 36;
        AddPicture(toggle->knob, Art("toggle_knob"));
        // Comes after the track, sprites and knob are assigned, so the switch has its parts when
        // it receives its first state.
        toggle->Set(states[i]);
        // The story drives only the music switch; this index has to follow "music" if the keys are
        // reordered.
        if (i == 1) director->music = toggle;
    }

    struct Motion {
        const char* art;
        IdleMotion::Kind kind;
        // Has no common unit: the values run from 0.08 to 40 and only make sense together with
        // `kind`.
        float amount;
        const char* name;
    };
    const Motion motions[] = {{"icon_star", IdleMotion::Kind::Pulse, 0.08f, "Pulse"},
                              {"icon_coin", IdleMotion::Kind::Bob, 10.0f, "Bob"},
                              {"icon_snowflake", IdleMotion::Kind::Spin, 40.0f, "Spin"},
                              {"icon_bell", IdleMotion::Kind::Sway, 12.0f, "Sway"}};
    for (int i = 0; i < 4; ++i) {
        Node* slot = Place(content, motions[i].name, {0, 0}, {112.0f + i * 222.0f, 64}, {200, 128});
        Node* icon = Place(slot, "Icon", {0.5f, 1}, {0, -44}, {80, 80});
        Image* picture = AddPicture(icon, Art(motions[i].art));
        if (motions[i].kind == IdleMotion::Kind::Spin) picture->color = Caption;  // white art on a white card
        auto* motion = icon->AddComponent<IdleMotion>();
        motion->kind = motions[i].kind;
        motion->amount = motions[i].amount;
        // Phases of 0, 0.25, 0.5 and 0.75 keep the four icons from moving in step.
        motion->phase = 0.25f * static_cast<float>(i);
        Node* caption = Place(slot, "Caption", {0.5f, 0}, {0, 4}, {200, 40});
        AddText(caption, "Text", motions[i].name, 28, Muted);
    }
}

void BuildLanguages(Node* screen) {
    Node* content = AddCard(screen, "Languages", 1058, 302, "Languages");
    const char* codes[] = {"en", "tr", "ru"};
    // The language is global, so it is copied here and put back after the loop. Otherwise the
    // popups built later, and the toasts shown later, would use the last language of the loop.
    const std::string previous = Loc::Language();
    for (int i = 0; i < 3; ++i) {
        // Must come before the row's texts, which are looked up once, here, and stored as plain
        // strings.
        Loc::SetLanguage(codes[i], false);
        Node* row = content->AddChild(codes[i]);
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({0, 54});
        // Rows are 54 high and 58 apart, so the third ends at 2 - 116 - 54 = -168, exactly the
        // content's height.
        row->SetAnchoredPosition({0, 2.0f - i * 58.0f});
        Node* badge = Place(row, "Badge", {0, 0.5f}, {40, 0}, {80, 52});
        AddPicture(badge, StretchedArt("segment_highlight", {80, 52}));
        AddText(badge, "Code", codes[i], 28, GoldInk, TextAlign::Center, FontWeight::Bold);
        Node* text = row->AddChild("Text");
        text->StretchToParent();
        text->SetOffsetMin({104, 0});
        AddText(text, "Label", Loc::Get("daily_reward") + " \u00B7 " + Loc::Get("shop") + " \u00B7 " + Loc::Number(1234567),
                36, Ink, TextAlign::Left);
    }
    Loc::SetLanguage(previous, false);
}

void BuildEasing(Node* screen) {
    Node* content = AddCard(screen, "Easing", 1374, 318, "Easing");
    for (size_t i = 0; i < Curves.size(); ++i) {
        // Fills downwards, then across: index 7 lands in column 1, row 1. There is room for two
        // columns of six; a thirteenth curve would start at anchor 1.0, outside the card.
        const int column = static_cast<int>(i / 6);
        const int row = static_cast<int>(i % 6);
        Node* lane = content->AddChild(Curves[i].name);
        lane->SetAnchors({column * 0.5f, 1}, {column * 0.5f + 0.5f, 1});
        lane->SetPivot({0.5f, 1});
        lane->SetSizeDelta({-24, 33});
        lane->SetAnchoredPosition({0, -row * 33.0f});
        Node* name = lane->AddChild("Name");
        name->SetAnchors({0, 0}, {0, 1});
        name->SetPivot({0, 0.5f});
        name->SetSizeDelta({170, 0});
        AddText(name, "Text", Curves[i].name, 24, Muted, TextAlign::Left);

        Node* track = lane->AddChild("Track");
        track->SetAnchors({0, 0.5f}, {1, 0.5f});
        // The track starts 16 units after the 170-unit name. In a 424-unit lane it is 424 - 186 -
        // 12 = 226 long and 6 thick.
        track->SetOffsetMin({186, -3});
        track->SetOffsetMax({-12, 3});
        AddPicture(track, nullptr)->color = Color::FromRgb8(207, 226, 244);

        // As a child of the track, its anchor is a fraction of the track's length: at k = 1.1 the
        // dot stands 22.6 units past the right end.
        Node* dot = Place(track, "Dot", {0, 0.5f}, {0, 0}, {30, 30});
        AddPicture(dot, Art("icon_gem"));
        // The dot rides its track by anchor, so the curve reads the same at any width;
        // the back and elastic curves visibly overshoot the ends.
        Tween::To(dot, 1.2f, [dot](float k) { dot->SetAnchors({k, 0.5f}, {k, 0.5f}); })
            .SetEase(Curves[i].ease)
            .SetLoops(-1, true);
    }
}

void BuildRewardPopup(Node* root, UIManager* manager, GalleryDirector* director, Keeper* keeper) {
    Node* node = root->AddChild("RewardPopup");
    node->StretchToParent();
    auto* popup = node->AddComponent<RewardPopup>();
    // Added before the panel, so it lies behind it and takes the taps that fall outside.
    Node* dim = node->AddChild("Dim");
    dim->StretchToParent();
    AddPicture(dim, nullptr, true)->color = Color::FromRgb8(6, 22, 44, 120);
    popup->backgroundButton = dim->AddComponent<Button>();

    Node* panel = Place(node, "Panel", {0.5f, 0.5f}, {0, 40}, {820, 900});
    // A hit target too, so a tap on the panel's empty parts doesn't reach the background button
    // behind it.
    AddPicture(panel, StretchedArt("panel", {820, 900}), true);
    popup->panel = panel;
    Node* title = Place(panel, "Title", {0.5f, 1}, {0, -82}, {700, 110});
    AddTitle(title, Loc::Get("daily_reward"), 64);

    Node* closeNode = Place(panel, "Close", {1, 1}, {-60, -40}, {110, 110});
    AddPicture(closeNode, Art("icon_close"), true);
    popup->closeButton = closeNode->AddComponent<Button>();
    closeNode->AddComponent<UIButtonFx>();

    Node* star = Place(panel, "Star", {0.5f, 0.5f}, {0, 120}, {280, 280});
    AddPicture(star, Art("icon_star"));
    // Only the amount is set; the kind keeps IdleMotion's default.
    star->AddComponent<IdleMotion>()->amount = 0.06f;
    Node* sparkle = Place(panel, "Sparkle", {0.5f, 0.5f}, {170, 230}, {90, 90});
    AddPicture(sparkle, Art("icon_snowflake"))->color = Color::FromRgb8(143, 211, 255);
    auto* spin = sparkle->AddComponent<IdleMotion>();
    spin->kind = IdleMotion::Kind::Spin;
    spin->amount = 50.0f;

    Node* amount = Place(panel, "Amount", {0.5f, 0.5f}, {0, -90}, {600, 110});
    Node* coin = Place(amount, "Coin", {0.5f, 0.5f}, {-140, 0}, {100, 100});
    AddPicture(coin, Art("icon_coin"));
    Node* value = amount->AddChild("Value");
    value->StretchToParent();
    value->SetOffsetMin({230, 0});
    AddText(value, "Text", "+" + Loc::Number(250), 72, Ink, TextAlign::Left, FontWeight::Bold);

    GalleryButton collect = AddButton(panel, "Collect", "button_mint", {0.5f, 0}, {0, 150}, {560, 176},
                                      Loc::Get("collect"), White);
    keeper->subscriptions.push_back(collect.button->onClick.Subscribe([director] { director->Collect(); }));
    // Registering the popup puts it among those the manager works with; the director's pointer
    // below is for opening and closing this one.
    manager->popups.push_back(popup);
    director->reward = popup;
}

void BuildConfirmPopup(Node* root, UIManager* manager) {
    Node* node = root->AddChild("ConfirmPopup");
    node->StretchToParent();
    auto* popup = node->AddComponent<ConfirmPopup>();
    Node* dim = node->AddChild("Dim");
    dim->StretchToParent();
    AddPicture(dim, nullptr, true)->color = Color::FromRgb8(6, 22, 44, 120);
    popup->backgroundButton = dim->AddComponent<Button>();

    Node* panel = Place(node, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 640});
    AddPicture(panel, StretchedArt("panel", {860, 640}), true);
    popup->panel = panel;
    Node* title = Place(panel, "Title", {0.5f, 1}, {0, -82}, {760, 100});
    // The title, message and button texts start empty because each Show call supplies them,
    // through the label pointers handed over here.
    popup->titleLabel = AddText(title, "Text", "", 56, White, TextAlign::Center, FontWeight::Bold);
    Node* message = Place(panel, "Message", {0.5f, 0.5f}, {0, 30}, {700, 200});
    popup->messageLabel = AddText(message, "Text", "", 44, Ink);
    // The message may need several lines in its 700 × 200 box, unlike the gallery's other labels.
    popup->messageLabel->wrap = true;

    GalleryButton ok = AddButton(panel, "Ok", "button_primary", {0.5f, 0}, {-190, 120}, {350, 150}, "", White);
    GalleryButton cancel = AddButton(panel, "Cancel", "button_secondary", {0.5f, 0}, {190, 120}, {350, 150}, "", Ink);
    popup->okButton = ok.button;
    popup->okLabel = ok.label;
    popup->cancelButton = cancel.button;
    popup->cancelLabel = cancel.label;
    manager->popups.push_back(popup);
}

void BuildToast(Node* root, UIManager* manager) {
    // Neither the holder nor the box is a hit target, so the toast doesn't block what lies under
    // it.
    Node* holder = root->AddChild("Toast");
    holder->StretchToParent();
    auto* toast = holder->AddComponent<Toast>();
    Node* box = Place(holder, "Box", {0.5f, 0}, {0, 330}, {720, 132});
    AddPicture(box, StretchedArt("toast", {720, 132}));
    Node* text = box->AddChild("Text");
    text->StretchToParent();
    text->SetOffsetMin({40, 20});
    text->SetOffsetMax({-40, -8});
    toast->box = box;
    toast->label = AddText(text, "Label", "", 42, White, TextAlign::Center, FontWeight::Bold);
    manager->toast = toast;
}

}  // namespace

void BuildGallery(Scene& scene) {
    Node* canvas = scene.CreateCanvas("Gallery");
    canvas->AddComponent<AdaptiveCanvasScaler>();

    // A child of the canvas and not of the safe node, so it also covers the area outside the safe
    // edges. As the first child it draws behind everything else.
    Node* backdrop = canvas->AddChild("Backdrop");
    backdrop->StretchToParent();
    AddPicture(backdrop, Art("backdrop"));
    backdrop->AddComponent<ThemeBackground>();
    backdrop->AddComponent<CoverFit>();

    Node* safe = canvas->AddChild("Safe");
    safe->AddComponent<SafeArea>()->aboveBanner = true;
    auto* manager = safe->AddComponent<UIManager>();
    auto* director = safe->AddComponent<GalleryDirector>();
    auto* keeper = safe->AddComponent<Keeper>();
    director->manager = manager;

    // Screens and popups each live in their own layer, so a screen brought to
    // the front never covers the popups, the toast or the blocker.
    Node* screens = safe->AddChild("Screens");
    screens->StretchToParent();
    Node* popups = safe->AddChild("Popups");
    popups->StretchToParent();
    Node* screenNode = screens->AddChild("GalleryScreen");
    screenNode->StretchToParent();
    manager->screens.push_back(screenNode->AddComponent<GalleryScreen>());
    BuildHeader(screenNode, director->coins);
    // The cards stand in one column in the middle of the room below the header,
    // so taller phones share their extra height above and below it.
    Node* column = Place(screenNode, "Column", {0.5f, 0.5f}, {0, -104}, {1080, 1700});
    // The four cards end at 1374 + 318 = 1692, just inside the column's 1700. BuildButtons has to
    // run before the click handlers below, which read director->actions.
    BuildButtons(column, director);
    BuildControls(column, director);
    BuildLanguages(column);
    BuildEasing(column);

    BuildRewardPopup(popups, manager, director, keeper);
    // Built after the reward popup, so as a later sibling it draws above it.
    BuildConfirmPopup(popups, manager);
    BuildToast(safe, manager);

    // Added last to lie over the screens, popups and toast. It is fully transparent yet a hit
    // target, so while active it takes the taps meant for them.
    Node* blocker = safe->AddChild("InputBlocker");
    blocker->StretchToParent();
    AddPicture(blocker, nullptr, true)->color = White.WithAlpha(0.0f);
    manager->inputBlocker = blocker;

    GalleryDirector* d = director;
    // The handler reads `reward` at the moment of the click, not now.
    keeper->subscriptions.push_back(d->actions[0].button->onClick.Subscribe([d] { d->reward->Open(); }));
    keeper->subscriptions.push_back(d->actions[1].button->onClick.Subscribe([d] { d->AskToLeave(); }));
    keeper->subscriptions.push_back(
        d->actions[2].button->onClick.Subscribe([d] { d->manager->ShowToast(Loc::Get("not_enough_coins")); }));
}

}  // namespace Rimefold
