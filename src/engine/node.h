// Node: a named object in the scene tree with a rectangle and components.
//
// Ownership: a node owns its children and its components; the scene owns the
// roots. Everyone else holds raw pointers, valid until the node is destroyed
// (Destroy() takes effect at the end of the frame, so pointers stay usable for
// the rest of the frame in which it was called).
//
// Children are kept in drawing order: later siblings are drawn above earlier
// ones and hit first.
//
// The rectangle (the node's "rect transform"): the anchors are fractions of
// the parent's rectangle, the pivot a fraction of the node's own rectangle;
//   size          = (anchorMax − anchorMin) · parentSize + sizeDelta
//   localPosition = lerp(anchor corners, pivot) + anchoredPosition
//   offsetMin     = anchoredPosition − sizeDelta · pivot
//   offsetMax     = anchoredPosition + sizeDelta · (1 − pivot)
// The local space of a node has its origin at the pivot; its parent places it
// by localPosition, rotation (degrees, counter-clockwise about the screen axis)
// and scale. World space is screen pixels, y up; screen points and world
// points are the same numbers (z is kept but plays no part in drawing).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/object.h"

namespace Rimefold {

class Scene;

class Node final : public Object {
public:
    // Use Scene::CreateRoot or Node::AddChild; nodes are never created bare.
    Node(Scene* scene, std::string name);
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* GetScene() const { return scene_; }

    // --- tree -----------------------------------------------------------
    Node* Parent() const { return parent_; }
    // A new child, drawn above its existing siblings. Owned by this node.
    Node* AddChild(std::string name);
    // Moves this node (and its subtree) under `parent`, appended last; null
    // makes it a scene root. With keepWorldPosition the node stays where it is
    // on screen (position, rotation and scale adjusted to the new parent).
    // Moving a node under itself or its own descendant is refused and logged.
    void SetParent(Node* parent, bool keepWorldPosition = true);
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return children_[index].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "A/B/C": each segment a direct child by name, starting from this node.
    Node* Find(std::string_view path) const;
    // The first descendant (depth first, drawing order) with this name.
    Node* FindInDescendants(std::string_view name) const;
    bool IsDescendantOf(const Node* ancestor) const;
    // "Root/Child/Grandchild", for logs and tests.
    std::string Path() const;
    // Destroys the node and its subtree at the end of the current frame (at
    // once when no frame is running). Disable and destroy moments run then.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

    // --- activity -------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and all its ancestors.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable/disable (and pending create) moments of the subtree at once.
    void SetActive(bool active);

    // --- rectangle ------------------------------------------------------
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2{1, 1} - pivot_); }
    Vec3 LocalScale() const { return scale_; }
    float Rotation() const { return rotation_; }  // degrees about the screen axis
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);  // keeps offsetMax
    void SetOffsetMax(Vec2 v);  // keeps offsetMin
    void SetLocalScale(Vec3 v);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }
    void SetRotation(float degrees);
    // Anchors (0,0)–(1,1), zero offsets: the node covers its parent.
    void StretchToParent();

    // The rectangle's size in its own units (before its scale).
    Vec2 Size() const;
    // Sets sizeDelta so that Size() becomes `size` with the current anchors.
    void SetSize(Vec2 size);
    // The rectangle in local space: its minimum corner is −pivot·size.
    Rect LocalRect() const;
    // The pivot in the parent's local space, z as stored.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);

    // --- conversions ----------------------------------------------------
    const Affine2D& LocalToWorldMatrix() const;
    Vec3 LocalToWorld(Vec2 local) const;
    // Nothing when the node or an ancestor is scaled to zero.
    std::optional<Vec2> WorldToLocal(Vec3 world) const;
    // Screen points are world points; kept as its own call for readability.
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const { return WorldToLocal(Vec3{screen}); }
    Vec2 LocalToScreen(Vec2 local) const { return LocalToWorld(local).XY(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // --- components -----------------------------------------------------
    // Adds and returns a component owned by this node. A Behaviour's OnCreate
    // waits for the next frame start (or Scene::Wake).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // This node first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // This node first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const { return components_[index].get(); }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void MarkDirty();
    void UpdateCache() const;
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;  // the anchor point the pivot is measured from, in parent space
    void RefreshActiveInHierarchy(bool parentActive);
    void RunDestroyMoments();
    std::unique_ptr<Node> DetachFromParent();
    std::vector<std::unique_ptr<Node>>& SiblingList() const;

    Scene* scene_ = nullptr;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;  // destroy moments have run

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    float localZ_ = 0.0f;
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    float rotation_ = 0.0f;

    mutable bool cacheDirty_ = true;
    mutable Vec2 cachedSize_;
    mutable Affine2D cachedWorld_;
    Vec2 laidOutSize_{-1.0f, -1.0f};  // size at the last layout pass
};

}  // namespace Rimefold
