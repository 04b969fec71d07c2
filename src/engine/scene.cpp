/*
 * Keeps the node roots alive and drives the behaviours on them. A behaviour enters through
 * pending_, gets its OnCreate in Wake, and from then on sits in created_, which the frame passes
 * copy into snapshot_ and walk. Those lists hold raw pointers, so each pass raises deferral_ to
 * keep destroyed nodes in memory until the outermost EndDeferral flushes destroyPending_. The
 * passes share one snapshot_, so one must never run inside another.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/node.h"

namespace Rimefold {

Scene::Scene() {
    created_.reserve(256);
    pending_.reserve(256);
    snapshot_.reserve(256);
    destroyPending_.reserve(32);
}

Scene::~Scene() {
    ++deferral_;  // moments run by the teardown cannot free nodes under it
    while (!roots_.empty()) {
        // Taken out of roots_ before it is destroyed, so destroy moments that search the scene
        // meet neither a null entry nor a dying root.
        std::unique_ptr<Node> root = std::move(roots_.back());
        roots_.pop_back();
        root.reset();
    }
}

Node* Scene::CreateRoot(std::string name) {
    roots_.push_back(std::make_unique<Node>(this, std::move(name)));
    return roots_.back().get();
}

Node* Scene::CreateCanvas(std::string name) {
    Node* root = CreateRoot(std::move(name));
    root->AddComponent<Canvas>();
    return root;
}

Node* Scene::Find(std::string_view path) const {
    // "A/B/C" looks for a root "A" and asks it for "B/C"; without a slash the whole path is the
    // root's name. Roots may share a name, so a failed search below one goes on to the next.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Does not check created_ itself: a second call would register the behaviour twice. The flags are
// set before their callbacks, so code reached from OnCreate or OnEnable already sees them. The
// enabled test comes after OnCreate because that may switch the behaviour or its node off.
void Scene::Create(Behaviour* b) {
    b->created_ = true;
    RegisterCreated(b);
    b->OnCreate();
    if (b->enabled_ && b->GetNode()->ActiveInHierarchy() && !b->enableCalled_) {
        b->enableCalled_ = true;
        b->OnEnable();
    }
}

void Scene::Wake() {
    if (pending_.empty()) return;
    BeginDeferral();
    // A behaviour's OnCreate may add more; those wake in this same call.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Behaviour* b = pending_[i];
        b->wakeAllowed_ = true;
        if (!b->created_ && b->GetNode()->ActiveInHierarchy() && !b->GetNode()->IsDestroyPending()) Create(b);
    }
    // Entries on inactive nodes are dropped too, with wakeAllowed_ left set. Clearing must come
    // before EndDeferral: a destroy moment in its flush may add behaviours, which a later clear
    // would lose.
    pending_.clear();
    EndDeferral();
}

void Scene::FitCanvases(Vec2 screenSize) {
    for (const auto& root : roots_) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas) continue;
        const float scale = canvas->ScaleFactorFor(screenSize);
        root->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        root->SetPivot({0.5f, 0.5f});
        root->SetRotation(0.0f);
        root->SetLocalScale(Vec3{scale, scale, 1.0f});
        // The size is divided by the scale set above, so the two multiply back to the screen: 540
        // × 960 at a factor of 0.5 gives 1080 × 1920 units, centred on (270, 480).
        root->SetSizeDelta(screenSize / scale);
        root->SetAnchoredPosition(screenSize * 0.5f);
    }
}

void Scene::Layout() {
    BeginDeferral();
    // By index, because a size callback may add roots and move the vector's storage; the nodes
    // themselves stay where they are.
    for (size_t i = 0; i < roots_.size(); ++i) LayoutSubtree(*roots_[i]);
    EndDeferral();
}

void Scene::LayoutSubtree(Node& node) {
    // laidOutSize_ is left alone here, so a size that changed while the node was inactive is
    // reported in the first pass after it wakes.
    if (!node.ActiveInHierarchy()) return;
    const Vec2 size = node.Size();
    if (size != node.laidOutSize_) {
        node.laidOutSize_ = size;
        for (size_t i = 0; i < node.components_.size(); ++i) {
            Behaviour* b = node.components_[i]->behaviour_;
            if (b && b->IsActiveAndEnabled()) b->OnRectSizeChanged();
        }
    }
    for (size_t i = 0; i < node.children_.size(); ++i) LayoutSubtree(*node.children_[i]);
}

void Scene::Update() {
    BeginDeferral();
    // Callbacks can grow created_, which would break iterators into it; the copy also makes
    // newcomers wait a frame.
    snapshot_.assign(created_.begin(), created_.end());
    for (Behaviour* b : snapshot_) {
        if (!b->IsActiveAndEnabled() || b->GetNode()->IsDestroyPending()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->OnStart();
            // OnStart may have disabled the behaviour; started_ stays true, so it will not start
            // again.
            if (!b->IsActiveAndEnabled()) continue;
        }
        b->OnUpdate();
    }
    EndDeferral();
}

void Scene::LateUpdate() {
    BeginDeferral();
    snapshot_.assign(created_.begin(), created_.end());
    for (Behaviour* b : snapshot_) {
        if (b->started_ && b->IsActiveAndEnabled() && !b->GetNode()->IsDestroyPending()) b->OnLateUpdate();
    }
    EndDeferral();
}

void Scene::SendPause(bool paused) {
    BeginDeferral();
    snapshot_.assign(created_.begin(), created_.end());
    for (Behaviour* b : snapshot_) {
        // No test for enabled here: disabled behaviours hear of pause and resume as well.
        if (b->GetNode()->IsDestroyPending()) continue;
        if (paused) {
            b->OnPause();
        } else {
            b->OnResume();
        }
    }
    EndDeferral();
}

void Scene::SendQuit() {
    BeginDeferral();
    snapshot_.assign(created_.begin(), created_.end());
    for (Behaviour* b : snapshot_) {
        if (!b->GetNode()->IsDestroyPending()) b->OnQuit();
    }
    EndDeferral();
}

void Scene::EndDeferral() {
    // With the frame holding 1 and a pass raising it to 2, the pass's end drops it to 1 and frees
    // nothing; only the frame's own end reaches 0.
    if (--deferral_ > 0) return;
    FlushDestroyed();
}

void Scene::FlushDestroyed() {
    if (destroyPending_.empty()) return;
    ++deferral_;  // destroy moments that destroy more nodes queue them for the loop below
    for (size_t i = 0; i < destroyPending_.size(); ++i) {
        // Copied out, not referenced, since a destroy moment may append and reallocate the list.
        // The node pointer may dangle, so ref is asked first; that also covers a node queued
        // twice.
        auto [node, ref] = destroyPending_[i];
        if (!ref.Alive()) continue;  // went with an ancestor
        std::unique_ptr<Node> owned = node->DetachFromParent();
        owned.reset();
    }
    destroyPending_.clear();
    --deferral_;
}

void Scene::RegisterCreated(Behaviour* behaviour) { created_.push_back(behaviour); }

// snapshot_ is not cleaned here; the passes rely on deferral to keep its pointers valid.
void Scene::UnregisterCreated(Behaviour* behaviour) {
    created_.erase(std::remove(created_.begin(), created_.end(), behaviour), created_.end());
    pending_.erase(std::remove(pending_.begin(), pending_.end(), behaviour), pending_.end());
}

void Scene::AddPending(Behaviour* behaviour) { pending_.push_back(behaviour); }

void Scene::AddDestroyPending(Node* node) {
    destroyPending_.emplace_back(node, node->Ref());
    // Outside any deferral the node is gone when this returns, so the caller must not touch it
    // again.
    if (deferral_ == 0) FlushDestroyed();
}

}  // namespace Rimefold
