/*
 * Keeps the node tree, each node's rectangle and world matrix, and the moments sent to its
 * behaviours. A parent, or the scene for a root, owns its children through SiblingList. Layout
 * setters only mark the subtree dirty; the getters recompute through UpdateCache, parents first.
 * Activity changes walk down the tree and send OnEnable and OnDisable in pairs. Destroy only
 * queues the node with the scene; the destructor sends the last moments and frees the subtree.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene.h"
#include "platform/log.h"

namespace Rimefold {

Node::Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Node::~Node() {
    // Runs first, while this node's children and components still exist for the callbacks to use.
    RunDestroyMoments();
    // Children go last-drawn first, and each one's moments run before it is freed.
    while (!children_.empty()) {
        std::unique_ptr<Node> child = std::move(children_.back());
        children_.pop_back();
        child.reset();
    }
    components_.clear();
}

void Node::RunDestroyMoments() {
    // The flag makes a second call harmless, so the moments may be sent before the destructor
    // runs.
    if (destroyed_) return;
    destroyed_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour* b = components_[i]->behaviour_;
        if (!b) continue;
        scene_->UnregisterCreated(b);  // also drops it from the pending list
        // A behaviour that was never created gets neither OnDisable nor OnDestroy.
        if (!b->created_) continue;
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        b->OnDestroy();
    }
}

// --- tree -------------------------------------------------------------------

Node* Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(scene_, std::move(name));
    Node* raw = child.get();
    raw->parent_ = this;
    raw->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return raw;
}

std::vector<std::unique_ptr<Node>>& Node::SiblingList() const {
    return parent_ ? parent_->children_ : scene_->Roots();
}

std::unique_ptr<Node> Node::DetachFromParent() {
    // Leaves parent_ as it was; the caller must set it before SiblingList is used again.
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& n) { return n.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    return self;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsDescendantOf(this))) {
        Log::Error("[Engine] refused to move " + Path() + " under itself");
        return;
    }
    // A copy, not a reference: the cached matrix is recomputed once the node has moved.
    const Affine2D world = LocalToWorldMatrix();
    std::unique_ptr<Node> self = DetachFromParent();
    parent_ = parent;
    SiblingList().push_back(std::move(self));
    cacheDirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    if (keepWorldPosition) {
        Affine2D parentInverse;
        // If the new parent is collapsed (zero scale) the world place cannot be kept, and the
        // local values stay as they are.
        const bool invertible = !parent || parent->LocalToWorldMatrix().Inverse(parentInverse);
        if (invertible) {
            const Affine2D local = parent ? parentInverse * world : world;
            const float sx = std::sqrt(local.a * local.a + local.b * local.b);
            // Dividing the determinant keeps a mirror as a negative y scale. With a = 0, b = 2, c
            // = -3, d = 0: sx is 2, sy is 6 / 2 = 3 and the rotation 90 degrees. Shear cannot be
            // expressed and is lost.
            const float sy = sx > 0 ? local.Determinant() / sx : 0.0f;
            // Written without MarkDirty, because the node is still dirty from the call above.
            rotation_ = static_cast<float>(std::atan2(local.b, local.a) * 180.0 / std::numbers::pi);
            scale_ = {sx, sy, scale_.z};
            SetLocalPosition(Vec3{local.tx, local.ty, localZ_});
        }
    }
    // Comes last, so OnEnable and OnDisable already see the new parent and position.
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

int Node::SiblingIndex() const {
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = SiblingIndex();
    if (from < 0) return;
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(list[static_cast<size_t>(from)]);
    // Only the nodes between the two places shift by one. In A B C D, moving A to 2 gives B C A D;
    // moving D to 1 gives A D B C.
    if (from < to) {
        std::move(list.begin() + from + 1, list.begin() + to + 1, list.begin() + from);
    } else {
        std::move_backward(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
    list[static_cast<size_t>(to)] = std::move(self);
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "a//b" equals "a/b", a leading slash does not mean the
        // root, and an empty path returns this node.
        if (segment.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : node->children_) {
            // The first child of that name wins; a later namesake is not tried if the rest of the
            // path fails.
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

Node* Node::FindInDescendants(std::string_view name) const {
    // Depth first: a match deep under the first child is found before a direct second child.
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindInDescendants(name)) return found;
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    // Starts at the parent, so a node is not its own descendant; SetParent tests that case
    // separately.
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Node::Destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    scene_->AddDestroyPending(this);
}

// --- activity ---------------------------------------------------------------

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->BeginDeferral();
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    scene_->EndDeferral();
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    // An unchanged node ends the walk: when a parent wakes, a child switched off by itself stays
    // off and nothing below it is visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexed, with the size read again each time, because a callback may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour* b = components_[i]->behaviour_;
        if (!b) continue;
        if (now) {
            if (!b->created_ && b->wakeAllowed_) {
                // activeInHierarchy_ is tested again because an earlier behaviour's OnEnable may
                // have switched the node off.
                scene_->Create(b);
            } else if (b->created_ && b->enabled_ && !b->enableCalled_ && activeInHierarchy_) {
                b->enableCalled_ = true;
                b->OnEnable();
            }
        } else if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
    }
    // Passes the current field rather than `now`, for the same reason.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
}

// --- rectangle --------------------------------------------------------------

void Node::MarkDirty() {
    // Relies on a dirty node having only dirty descendants; UpdateCache keeps that true by
    // refreshing the parent before the child.
    if (cacheDirty_) return;
    cacheDirty_ = true;
    for (const auto& child : children_) child->MarkDirty();
}

void Node::SetAnchorMin(Vec2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    MarkDirty();
}

void Node::SetAnchorMax(Vec2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    MarkDirty();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void Node::SetPivot(Vec2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    MarkDirty();
}

void Node::SetAnchoredPosition(Vec2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    MarkDirty();
}

void Node::SetSizeDelta(Vec2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    MarkDirty();
}

void Node::SetOffsetMin(Vec2 v) {
    // The opposite edge is read before anything changes. With pivot 0.5 and edges 10 and 110, a
    // new minimum of 30 gives size 80 and position 30 + 40 = 70, so the maximum stays at 110.
    const Vec2 max = OffsetMax();
    SetSizeDelta(max - v);
    SetAnchoredPosition(v + sizeDelta_ * pivot_);
}

void Node::SetOffsetMax(Vec2 v) {
    const Vec2 min = OffsetMin();
    SetSizeDelta(v - min);
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void Node::SetLocalScale(Vec3 v) {
    if (scale_ == v) return;
    scale_ = v;
    MarkDirty();
}

void Node::SetRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    MarkDirty();
}

void Node::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

Vec2 Node::ParentSize() const {
    if (!parent_) return {};
    parent_->UpdateCache();
    return parent_->cachedSize_;
}

Vec2 Node::AnchorReference() const {
    if (!parent_) return {};
    const Vec2 parentSize = ParentSize();
    // Measured from the parent's pivot. In a parent 100 wide with pivot 0.5, anchors 0 and 1 give
    // -50 and 50, and this node's pivot of 0.5 picks 0.
    const Vec2 parentMin = -(parent_->pivot_ * parentSize);
    const Vec2 low = parentMin + anchorMin_ * parentSize;
    const Vec2 high = parentMin + anchorMax_ * parentSize;
    return low + (high - low) * pivot_;
}

void Node::UpdateCache() const {
    if (!cacheDirty_) return;
    // Must come before cachedWorld_ is read from the parent, since this call refreshes the
    // parent's cache.
    const Vec2 parentSize = ParentSize();
    // Anchors 0 and 1 in a parent 1080 wide with a delta of -40 give 1040; a root's size is just
    // its delta.
    cachedSize_ = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    const Affine2D local = Affine2D::FromTRS(AnchorReference() + anchoredPosition_, rotation_, {scale_.x, scale_.y});
    cachedWorld_ = parent_ ? parent_->cachedWorld_ * local : local;
    cacheDirty_ = false;
}

Vec2 Node::Size() const {
    UpdateCache();
    return cachedSize_;
}

// Holds for the parent's present size only: stretched anchors make the node follow later changes.
void Node::SetSize(Vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentSize()); }

Rect Node::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the local origin: 200×100 with pivot (0.5, 0) starts at (-100, 0).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 Node::LocalPosition() const {
    const Vec2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void Node::SetLocalPosition(Vec3 position) {
    localZ_ = position.z;
    SetAnchoredPosition(position.XY() - AnchorReference());
}

Vec3 Node::WorldPosition() const {
    const Affine2D& m = LocalToWorldMatrix();
    // Depth just adds up along the parents; scale and rotation do not touch it.
    const float parentZ = parent_ ? parent_->WorldPosition().z : 0.0f;
    return {m.tx, m.ty, parentZ + localZ_};
}

void Node::SetWorldPosition(Vec3 position) {
    if (!parent_) {
        SetLocalPosition(position);
        return;
    }
    Affine2D inverse;
    // Under a collapsed parent nothing changes, not even z.
    if (!parent_->LocalToWorldMatrix().Inverse(inverse)) return;
    const Vec2 local = inverse.Apply(position.XY());
    SetLocalPosition({local.x, local.y, position.z - parent_->WorldPosition().z});
}

// --- conversions ------------------------------------------------------------

const Affine2D& Node::LocalToWorldMatrix() const {
    UpdateCache();
    // Refers to the cache, so copy it if the node may change while the value is in use.
    return cachedWorld_;
}

Vec3 Node::LocalToWorld(Vec2 local) const {
    const Vec2 w = LocalToWorldMatrix().Apply(local);
    return {w.x, w.y, WorldPosition().z};
}

std::optional<Vec2> Node::WorldToLocal(Vec3 world) const {
    Affine2D inverse;
    if (!LocalToWorldMatrix().Inverse(inverse)) return std::nullopt;
    return inverse.Apply(world.XY());
}

std::array<Vec2, 4> Node::WorldCorners() const {
    const Rect r = LocalRect();
    const Affine2D& m = LocalToWorldMatrix();
    // In local space: bottom-left, top-left, top-right, bottom-right.
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

bool Node::ContainsScreenPoint(Vec2 screen) const {
    const std::optional<Vec2> local = ScreenToLocal(screen);
    return local && LocalRect().Contains(*local);
}

// --- components -------------------------------------------------------------

void Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    component->behaviour_ = dynamic_cast<Behaviour*>(component.get());
    // Taken before the move below empties `component`; null for components that are not
    // behaviours.
    Behaviour* b = component->behaviour_;
    components_.push_back(std::move(component));
    if (b) scene_->AddPending(b);
}

}  // namespace Rimefold
