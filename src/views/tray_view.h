// TrayView: the three tray slots under the board and the dragging of pieces.
//
// A press lifts a piece above the finger at full board size; while it is
// dragged the tray works out the board cell under the piece's top-left cell and
// raises Hovering (so the game can preview the drop); a release over a valid
// place raises Dropped, anything else springs the piece back. Pieces that fit
// nowhere are dimmed. SelectMode turns presses into SlotTapped (Turn booster);
// Locked ignores presses (Pick booster).
//
// Lives on the tray's own rectangle, which must cover the tray area and carry a
// graphic that the pointer can hit (a transparent image will do). `dragLayer`
// must lie above board and tray, with its pivot at its centre and centre
// anchors' reference, and share the board grid's scale.
#pragma once

#include <array>

#include "core/session.h"
#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "engine/object.h"
#include "platform/event.h"

namespace Rimefold {

class BoardView;
class Node;
class PieceView;

class TrayView : public Behaviour {
public:
    // Scene settings.
    std::array<Node*, Core::Session::TraySlots> slots{};
    std::array<PieceView*, Core::Session::TraySlots> pieces{};
    Node* dragLayer = nullptr;
    BoardView* board = nullptr;

    // (slot, row, col): the top-left cell of a released piece.
    Event<int, int, int> Dropped;
    // The slot tapped in SelectMode.
    Event<int> SlotTapped;
    // A piece was lifted from its slot to be dragged; one let go where it does not fit went back.
    Event<int> Lifted;
    Event<int> Returned;
    // (slot, row, col) whenever the placement under a dragged piece changes; (−1, −1): no valid place.
    Event<int, int, int> Hovering;

    bool SelectMode = false;
    bool Locked = false;

    // How far above the finger a lifted piece floats, and the pieces' scale in the tray.
    static float Lift();
    static float TrayScale();

    // The session stays owned by the caller and must outlive the binding; nothing draws until Refresh.
    void Bind(const Core::Session* s);
    // Redraws the slots from the session's tray, cancelling any drag; with
    // animateIn the pieces rise into their slots one after the other.
    void Refresh(bool animateIn = false);
    // Re-sizes the pieces after the board's cell size changed.
    void Relayout();
    // Re-dims the pieces that fit nowhere after the board changed.
    void RefreshFits();
    void CancelDrag();
    // A scale pop of one slot's piece (a tapped piece that cannot turn).
    void Bounce(int slot);

    bool IsDragging() const { return dragging_ >= 0; }
    Node* Slot(int i) const { return slots[static_cast<size_t>(i)]; }
    PieceView* PieceAt(int i) const { return pieces[static_cast<size_t>(i)]; }
    // The slot whose piece a press at this screen point takes, or −1.
    int SlotAt(Vec2 screen) const;
    // The tray scale of a piece view: TrayScale, less for a piece wider than 92 % of a slot.
    float FitScale(const PieceView& v) const;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

private:
    void MoveTo(Vec2 screen, bool glide);
    void SetHover(int row, int col, int slot);
    void EndDrag();
    void ReturnToSlot(int slot);
    bool FitsAnywhere(int slot) const;

    const Core::Session* session_ = nullptr;
    int dragging_ = -1;
    ObjectRef draggedRef_;  // the lifted piece lives in the drag layer, which may be destroyed first
    int pointerId_ = 0;
    Vec2 grabOffset_;
    int hoverRow_ = -1;
    int hoverCol_ = -1;
};

}  // namespace Rimefold
