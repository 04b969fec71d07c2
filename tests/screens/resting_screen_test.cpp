#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/frame_requests.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/game_screen.h"
#include "interface_test_scene.h"
#include "screens/levels_screen.h"

namespace Rimefold {
namespace {

// Once nothing asks for frames, the screen must look the same however many frames
// are drawn anyway: whatever changed would freeze on a resting phone.
class RestingScreenTest : public InterfaceTest {
protected:
    // Every shown node's place, size, turn and look, one line each.
    static void Describe(const Node& node, std::string& out) {
        if (!node.ActiveInHierarchy()) return;
        const Vec3 p = node.WorldPosition();
        const Vec3 s = node.LocalScale();
        char line[256];
        std::snprintf(line, sizeof line, "%s %.3f %.3f %.4f %.4f %.3f", node.Path().c_str(), p.x, p.y, s.x, s.y,
                      node.Rotation());
        out += line;
        if (const auto* image = node.GetComponent<Image>()) {
            std::snprintf(line, sizeof line, " image %.4f %.4f", image->color.a, image->fillAmount);
            out += line;
        }
        if (const auto* label = node.GetComponent<Label>()) out += " \"" + label->text + "\"";
        if (const auto* group = node.GetComponent<Group>()) out += " alpha " + std::to_string(group->alpha);
        out += '\n';
        for (size_t i = 0; i < node.ChildCount(); ++i) Describe(*node.Child(i), out);
    }

    std::vector<std::string> Look() const {
        std::string out;
        Describe(*scene_.canvas, out);
        std::vector<std::string> lines;
        for (size_t at = 0, end = 0; at < out.size(); at = end + 1) {
            end = out.find('\n', at);
            lines.push_back(out.substr(at, end - at));
        }
        return lines;
    }

    // Lets the screen settle (idle motion plays, then rests), then checks that it rests.
    void ExpectRests(const char* what) {
        Run(FrameRequests::IdleMotionSeconds + 3.0f);
        EXPECT_FALSE(FrameRequests::Moving()) << what << ": something still asks for every frame";
        const std::vector<std::string> before = Look();
        Run(2.0f);
        const std::vector<std::string> after = Look();
        ASSERT_EQ(after.size(), before.size()) << what << ": nodes came or went without asking for frames";
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i], before[i]) << what << ": it changed without asking for frames";
        }
    }
};

TEST_F(RestingScreenTest, HomeGameAndMapRestOnceSettled) {
    Data().tutorialDone = true;  // the first game's hand shows a drag for as long as it waits
    SaveRecord();
    Start();
    ExpectRests("home");
    ui_->Screen<GameScreen>()->PlayClassic(false);
    ExpectRests("a new game");
    ui_->Show<LevelsScreen>();
    ExpectRests("the levels map");
}

TEST_F(RestingScreenTest, InputBringsIdleMotionBack) {
    Start();
    Run(FrameRequests::IdleMotionSeconds + 3.0f);
    ASSERT_FALSE(FrameRequests::Moving());
    app_->Tap({2, 2});
    Step(2);
    EXPECT_TRUE(FrameRequests::Moving()) << "the home screen's pulse and bob play again after a touch";
    EXPECT_TRUE(FrameRequests::IdleMotionPlays());
}

}  // namespace
}  // namespace Rimefold
