#include "scene/logo.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "scene/style.h"
#include "screens/app_info.h"

namespace Rimefold {
namespace {

// The art's design size and its banner's face, in the art's own units.
constexpr Vec2 ArtSize{760, 560};
constexpr float BannerLeft = 128, BannerRight = 632, BannerTop = 362, BannerBottom = 502;

}  // namespace

Node* AddLogo(Node* parent, Vec2 anchor, Vec2 position, float width) {
    const float k = width / ArtSize.x;
    Node* logo = Style::Place(parent, "Logo", anchor, position, ArtSize * k);
    Style::AddImage(logo, Resources::GetSprite("art/logo"));

    Node* name = logo->AddChild("Name");
    name->SetAnchors({0, 0}, {0, 0});
    name->SetPivot({0, 0});
    name->SetAnchoredPosition({BannerLeft * k, (ArtSize.y - BannerBottom) * k});
    name->SetSize({(BannerRight - BannerLeft) * k, (BannerBottom - BannerTop) * k});
    const float size = (BannerBottom - BannerTop) * k * 0.66f;
    // A darker copy below the name gives it depth on the banner.
    Node* shadow = Style::Fill(name, "Shadow");
    shadow->SetAnchoredPosition({0, -size * 0.07f});
    Style::AddLabel(shadow, "Text", AppInfo::ProductName(), {size, Color::FromRgb8(4, 14, 32, 160)});
    Style::AddLabel(name, "Text", AppInfo::ProductName(), {size, Style::White});
    return logo;
}

}  // namespace Rimefold
