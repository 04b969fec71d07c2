// Scene: the one tree of nodes and the bookkeeping of behaviour moments.
//
// The scene owns its root nodes. Roots made with CreateCanvas carry a Canvas
// and are sized to the screen every frame; other roots (helpers such as the
// tween runner's) keep the size they are given and have no parent rectangle.
// Drawing walks the roots in order, each subtree parent first, then children.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/object.h"

namespace Rimefold {

class Node;
class Behaviour;
class Canvas;

class Scene {
public:
    Scene();
    ~Scene();  // destroys every node; destroy moments run
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* CreateRoot(std::string name);
    // A root with a Canvas (reference 1080 × 1920) sized to the current screen.
    Node* CreateCanvas(std::string name);
    size_t RootCount() const { return roots_.size(); }
    Node* Root(size_t index) const { return roots_[index].get(); }
    // "Root/Child/...": the first segment names a root.
    Node* Find(std::string_view path) const;

    // Runs pending creation moments (OnCreate, then OnEnable) of behaviours
    // added since the last call whose nodes are active. The frame loop calls
    // it at every frame start; builders and tests may call it sooner.
    void Wake();
    // Behaviours wait for Wake.
    bool HasPending() const { return !pending_.empty(); }
    // Sizes canvas roots to a screen of `screenSize` pixels.
    void FitCanvases(Vec2 screenSize);
    // Brings every rectangle up to date and calls OnRectSizeChanged where a size changed.
    void Layout();

    // The frame loop's moments. Each walks a snapshot, so behaviours may add,
    // enable or destroy others meanwhile; one added during a pass waits for the next frame.
    void Update();
    void LateUpdate();
    // Destroys the nodes whose Destroy() was called during the frame.
    void FlushDestroyed();
    void SendPause(bool paused);
    void SendQuit();
    // While deferred (nested calls count), Destroy() waits; the outermost End
    // destroys what was asked. The frame loop defers for the whole frame.
    void BeginDeferral() { ++deferral_; }
    void EndDeferral();

    // Bookkeeping for Node; not for game code.
    void RegisterCreated(Behaviour* behaviour);
    void UnregisterCreated(Behaviour* behaviour);
    void AddPending(Behaviour* behaviour);
    void AddDestroyPending(Node* node);
    void Create(Behaviour* behaviour);
    std::vector<std::unique_ptr<Node>>& Roots() { return roots_; }

private:
    void LayoutSubtree(Node& node);

    std::vector<Behaviour*> created_;   // behaviours whose OnCreate ran, in creation order
    std::vector<Behaviour*> pending_;   // added, waiting for Wake
    std::vector<Behaviour*> snapshot_;  // reused by the moment passes
    std::vector<std::pair<Node*, ObjectRef>> destroyPending_;  // the ref tells when an ancestor went first
    int deferral_ = 0;
    std::vector<std::unique_ptr<Node>> roots_;  // last: destroyed first, while the lists above still exist
};

}  // namespace Rimefold
