/*
 * Builds the interface at four screen shapes, from tall phone to landscape, and checks that the
 * backdrop fills the screen without being stretched and is no larger than that takes.
 */
#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "scene/cover_parent.h"
#include "scene/interface_scene.h"
#include "interface_test_scene.h"

namespace Rimefold {
namespace {

class CoverParentTest : public InterfaceTest {};

TEST_F(CoverParentTest, BackdropKeepsItsProportionsAndCoversEveryScreenShape) {
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{540, 960}, Case{1080, 2400}, Case{1536, 2048}, Case{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Build();
        // The screen belongs to the app, so it is resized after Build, and the steps that follow
        // let the layout take up the new size.
        app_->Backend().SetScreen(c.width, c.height, Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        Step(2);
        const Node* backdrop = scene_.canvas->Find("Backdrop");
        const Sprite* art = backdrop->GetComponent<Image>()->sprite;
        ASSERT_NE(art, nullptr);
        const Vec2 size = backdrop->Size();
        const Vec2 screen = scene_.canvas->Size();
        EXPECT_NEAR(size.x / size.y, art->naturalSize.x / art->naturalSize.y, 0.01f);
        EXPECT_GE(size.x + 0.5f, screen.x);
        EXPECT_GE(size.y + 0.5f, screen.y);
        // One side has to match the screen, with half a unit for rounding. If both were larger,
        // the picture would be scaled up too far.
        EXPECT_TRUE(size.x <= screen.x + 0.5f || size.y <= screen.y + 0.5f) << "covers, no more";
        EXPECT_NEAR(backdrop->WorldPosition().x, c.width / 2.0f, 1.0f) << "cropped evenly";
        // The app is dropped so that the next shape starts from a newly built scene.
        app_.reset();
    }
}

}  // namespace
}  // namespace Rimefold
