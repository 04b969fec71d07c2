// Related captions shrink together; others keep their own size.
#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"
#include "engine/text_fitter.h"
#include "ui/shared_text_size.h"
#include "ui_test_scene.h"

namespace Rimefold {
namespace {

// A fitter as a fixed-pitch font would answer: each letter takes the pixel size in width.
int FixedPitch(const Label& label, int pixelSize, int boxWidth, int) {
    const int letters = static_cast<int>(label.text.size());
    return letters * pixelSize <= boxWidth ? pixelSize : boxWidth / letters;
}

class SharedTextSizeTest : public UISceneTest {
protected:
    void SetUp() override {
        InstallTextFitter(FixedPitch);
        popup_ = FullScreenChild(FullScreenChild(canvas_, "Popups"), "Popup");
        popup_->AddComponent<SharedTextSize>();
    }
    void TearDown() override { InstallTextFitter({}); }

    Label* Caption(const std::string& button, const std::string& text, float width = 200,
                   const char* leaf = "Caption") {
        Node* node = popup_->AddChild(button)->AddChild(leaf);
        node->SetSizeDelta({width, 40});
        auto* label = node->AddComponent<Label>();
        label->text = text;
        label->fontSize = 20;
        label->autoShrink = true;
        return label;
    }

    Node* popup_ = nullptr;
};

TEST_F(SharedTextSizeTest, ButtonsOfARowShrinkToTheirLongestCaption) {
    Label* ok = Caption("OkButton", "Play");
    Label* cancel = Caption("CancelButton", "Give up now");  // 11 letters: shrinks
    Label* alone = Caption("Title", "A rather long title", 200, "Text");
    Frame();
    Frame();
    EXPECT_LT(cancel->fontSize, 20.0f);
    EXPECT_FLOAT_EQ(ok->fontSize, cancel->fontSize);
    EXPECT_FLOAT_EQ(alone->fontSize, 20.0f) << "a label without neighbours keeps its size";

    cancel->text = "No";  // a new language: both grow back
    Frame();
    EXPECT_FLOAT_EQ(ok->fontSize, 20.0f);
    EXPECT_FLOAT_EQ(cancel->fontSize, 20.0f);
}

TEST_F(SharedTextSizeTest, BoxesOfOtherSizesOrOtherSizesAskedForAreNotNeighbours) {
    Label* wide = Caption("OkButton", "Play");
    Label* narrow = Caption("CancelButton", "Give up now", 120);
    Label* big = Caption("MoreButton", "Play more");
    big->fontSize = 30;
    Frame();
    Frame();
    // Each keeps its own size; the renderer shrinks the narrow one as far as it must.
    EXPECT_FLOAT_EQ(wide->fontSize, 20.0f);
    EXPECT_FLOAT_EQ(narrow->fontSize, 20.0f);
    EXPECT_FLOAT_EQ(big->fontSize, 30.0f);
}

}  // namespace
}  // namespace Rimefold
