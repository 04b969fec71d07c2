/*
 * Walks the node tree depth first and writes one flat JSON list, parents before their children.
 * DescribeScene starts the walk at each root, and Describe passes the growing path down.
 */
#include "app/rimefold/scene_probe.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "platform/json.h"

namespace Rimefold {
namespace {

void Describe(const Node& node, const std::string& parentPath, int screenHeight, Json::Value& out) {
    // Returning here leaves out the node's whole subtree as well.
    if (!node.ActiveInHierarchy()) return;
    const std::string path = parentPath.empty() ? node.Name() : parentPath + "/" + node.Name();
    const std::array<Vec2, 4> corners = node.WorldCorners();
    // Takes the extremes of all four corners, so a turned node still gets an upright box around
    // it.
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    // World y grows upwards and the output's y downwards: on a 960 high screen, a top edge at 900
    // becomes y = 60.
    Json::Value entry = {{"path", path},
                         {"x", left},
                         {"y", static_cast<float>(screenHeight) - top},
                         {"w", right - left},
                         {"h", top - bottom}};
    if (const Label* label = node.GetComponent<Label>()) entry["text"] = label->text;
    // The key exists only on nodes with a Button; false means the button is there but cannot be
    // pressed.
    if (const Button* button = node.GetComponent<Button>()) entry["button"] = button->IsInteractable();
    out.push_back(std::move(entry));
    for (size_t i = 0; i < node.ChildCount(); ++i) Describe(*node.Child(i), path, screenHeight, out);
}

}  // namespace

std::string DescribeScene(const Scene& scene, int screenWidth, int screenHeight) {
    Json::Value nodes = Json::Value::array();
    for (size_t i = 0; i < scene.RootCount(); ++i) Describe(*scene.Root(i), "", screenHeight, nodes);
    return Json::Write({{"width", screenWidth}, {"height", screenHeight}, {"nodes", std::move(nodes)}});
}

}  // namespace Rimefold
