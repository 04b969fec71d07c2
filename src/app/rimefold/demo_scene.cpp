/*
 * Builds a small scene that shows sprites from SVG, sliced and filled images, text in several
 * scripts, a button and per-frame updates. BuildDemoScene makes the sprites, then adds nodes to
 * one canvas through MakeImage and MakeLabel. Two behaviours keep it alive afterwards: Spinner
 * turns the flake and fills the ring, TapCounter rewrites the button's caption.
 */
#include "app/rimefold/demo_scene.h"

#include <cmath>
#include <string>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "loc/loc.h"

namespace Rimefold {
namespace {

constexpr const char* BackdropSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='108' height='192' viewBox='0 0 108 192'>"
    "<defs><linearGradient id='g' x1='0%' y1='0%' x2='0%' y2='100%'>"
    "<stop offset='0%' stop-color='#bfe6fb'/><stop offset='100%' stop-color='#2c5d8f'/></linearGradient></defs>"
    "<rect width='108' height='192' fill='url(#g)'/></svg>";

// A translucent dark rectangle lies 6 units below the white one as its shadow. The white face lets
// the Play button get its yellow from the image's color, so both cards share one sprite.
constexpr const char* CardSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='120' viewBox='0 0 300 120'>"
    "<rect x='4' y='10' width='292' height='106' rx='30' fill='#0b2440' fill-opacity='0.35'/>"
    "<rect x='4' y='4' width='292' height='104' rx='30' fill='#ffffff'/></svg>";

constexpr const char* FlakeSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<g stroke='#ffffff' stroke-width='8' stroke-linecap='round'>"
    "<line x1='50' y1='8' x2='50' y2='92'/><line x1='14' y1='29' x2='86' y2='71'/>"
    "<line x1='14' y1='71' x2='86' y2='29'/></g>"
    "<circle cx='50' cy='50' r='12' fill='#8ccdf0'/></svg>";

constexpr const char* RingSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<circle cx='50' cy='50' r='40' fill='none' stroke='#f5c431' stroke-width='14'/></svg>";

// Turns its node at a steady rate, and fills a ring with the time.
class Spinner : public Behaviour {
public:
    Image* ring = nullptr;
    void OnUpdate() override {
        // Scaled by the frame's time, so the speed does not depend on the frame rate.
        GetNode()->SetRotation(GetNode()->Rotation() - 45.0f * Time::DeltaTime());
        // The ring fills in 4 seconds and starts again from empty: at 10 seconds, 10 / 4 = 2.5
        // leaves 0.5, half a ring. The remainder is taken in double before narrowing, which keeps
        // it exact enough in long sessions.
        if (ring) ring->fillAmount = static_cast<float>(std::fmod(Time::TimeSinceStart() / 4.0, 1.0));
    }
};

// Counts taps on the button into its caption.
class TapCounter : public Behaviour {
public:
    Label* caption = nullptr;
    int taps = 0;
    void OnCreate() override {
        // The node must have its Button when this runs. caption is read only on a tap, so it may
        // be set later, but before the first one.
        subscription_ = GetNode()->GetComponent<Button>()->onClick.Subscribe([this] {
            ++taps;
            caption->text = Loc::Get("play") + "  " + Loc::Number(taps);
        });
    }

private:
    // Held as a member because the callback captures this: the subscription lasts as long as the
    // component.
    Subscription subscription_;
};

// The card's rounded corners and shadow stay the same at any card size.
void MakeSliced(Node* card) {
    Image* image = card->GetComponent<Image>();
    image->type = ImageType::Sliced;
    // The border must enclose the rounded corners, or they would be stretched. The deepest is the
    // white card's lower corner, which begins at y = 78, 42 from the bottom of the 120-high
    // picture, so 44 clears it.
    image->border = {44, 44, 44, 44};
}

Node* MakeImage(Node* parent, const char* name, const Sprite* sprite, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* node = parent->AddChild(name);
    // Both anchors are one point, so the node keeps the given size whatever its parent's size.
    node->SetAnchors(anchor, anchor);
    node->SetAnchoredPosition(position);
    node->SetSizeDelta(size);
    node->AddComponent<Image>()->sprite = sprite;
    return node;
}

Label* MakeLabel(Node* parent, const char* name, std::string text, float size, Color color) {
    Node* node = parent->AddChild(name);
    // The text gets a child node that fills the parent, so a card's Image and its Label sit on
    // separate nodes.
    node->StretchToParent();
    Label* label = node->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    // Translated texts differ in length, so the font size given is the largest, not a fixed one.
    label->autoShrink = true;
    return label;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    const Sprite* backdrop = Resources::SpriteFromSvg("Demo/backdrop", BackdropSvg);
    const Sprite* card = Resources::SpriteFromSvg("Demo/card", CardSvg);
    const Sprite* flake = Resources::SpriteFromSvg("Demo/flake", FlakeSvg);
    const Sprite* ring = Resources::SpriteFromSvg("Demo/ring", RingSvg);
    const Color ink = Color::FromRgb8(23, 52, 88);

    Node* ui = scene.CreateCanvas("UI");
    // Position and size stay empty because StretchToParent sets the layout on the next line.
    Node* back = MakeImage(ui, "Backdrop", backdrop, {0.5f, 0.5f}, {}, {});
    back->StretchToParent();
    // The backdrop covers the whole canvas and is only decoration, so it is kept out of hit
    // testing. The Best card gets the same treatment, while Play keeps its target for the button.
    back->GetComponent<Image>()->raycastTarget = false;

    Node* title = ui->AddChild("Title");
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    // The anchors span the parent's width, so -80 is an inset: 40 on each side with the centred
    // pivot.
    title->SetSizeDelta({-80, 220});
    title->SetAnchoredPosition({0, -140});
    MakeLabel(title, "Text", "Rimefold", 150, Color::FromRgb8(255, 255, 255))->weight = FontWeight::Bold;

    Node* best = MakeImage(ui, "Best", card, {0.5f, 0.62f}, {}, {760, 360});
    best->GetComponent<Image>()->raycastTarget = false;
    MakeSliced(best);
    Label* bestLabel = MakeLabel(best, "Text", Loc::Get("classic") + "\n" + Loc::Number(1234567), 70, ink);
    bestLabel->lineSpacing = 1.1f;
    // French groups digits with a narrow no-break space, which only the fallback face draws.
    Node* french = ui->AddChild("French");
    french->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    french->SetAnchoredPosition({0, -60});
    french->SetSizeDelta({900, 90});
    MakeLabel(french, "Text", "1\u202F234\u202F567 \u00B7 \u0418\u0433\u0440\u0430\u0442\u044C \u00B7 \u015Eimdi", 56,
              Color::FromRgb8(255, 255, 255));

    Node* play = MakeImage(ui, "Play", card, {0.5f, 0.3f}, {}, {640, 220});
    play->GetComponent<Image>()->color = Color::FromRgb8(255, 214, 102);
    MakeSliced(play);
    auto* counter = play->AddComponent<TapCounter>();
    play->AddComponent<Button>();
    counter->caption = MakeLabel(play, "Text", Loc::Get("play"), 84, ink);
    counter->caption->weight = FontWeight::Bold;

    // Flake and ring sit 180 to either side of the same anchor, each 180 wide, which leaves a gap
    // of 180 between them.
    Node* spinner = MakeImage(ui, "Flake", flake, {0.5f, 0.12f}, {-180, 0}, {180, 180});
    Node* ringNode = MakeImage(ui, "Ring", ring, {0.5f, 0.12f}, {180, 0}, {180, 180});
    Image* ringImage = ringNode->GetComponent<Image>();
    // Spinner drives fillAmount, which needs the Filled type to show.
    ringImage->type = ImageType::Filled;
    ringImage->fillMethod = FillMethod::Radial360;
    spinner->AddComponent<Spinner>()->ring = ringImage;
    // Spinner adds to the current rotation each frame, so the turn starts from this tilt.
    spinner->SetRotation(20.0f);
}

}  // namespace Rimefold
