/*
 * Shows the session's tray pieces and runs a drag from press to release. OnPointerDown moves a
 * piece to the drag layer, MoveTo places it and works out the hovered cell, and OnPointerUp either
 * raises Dropped or sends the piece back through ReturnToSlot. dragging_ holds the slot of the
 * drag, or -1, and the hover fields hold the last valid place. The session is read but not changed
 * here: a listener of Dropped has to make the move and then call Refresh to show the new tray.
 */
#include "views/tray_view.h"

#include <algorithm>
#include <cmath>

#include "ui/haptic_strength.h"
#include "ui/sfx.h"
#include "config/game_config.h"
#include "engine/node.h"
#include "ui/tween.h"
#include "ui/tween_ext.h"
#include "ui/ui_feedback.h"
#include "views/board_view.h"
#include "views/piece_view.h"

namespace Rimefold {
namespace {

constexpr float DimmedAlpha = 0.4f;
constexpr float AnimateInDrop = 260.0f;

}  // namespace

float TrayView::Lift() { return GameConfig::I().dragLift; }
float TrayView::TrayScale() { return GameConfig::I().trayScale; }

void TrayView::Bind(const Core::Session* s) { session_ = s; }

bool TrayView::FitsAnywhere(int slot) const {
    const auto& piece = session_->Tray()[static_cast<size_t>(slot)];
    return piece && piece->Shape != nullptr && session_->Board().CanPlaceAnywhere(*piece->Shape);
}

// Multiplies the tray scale by the tightest of three limits, with 1 as the cap so that small
// pieces are not enlarged. With a tray scale of 0.5, cell 100 and a slot 200 wide, a piece 5 cells
// wide measures 250 against 184 allowed, so the result is 0.5 * 0.736 = 0.368, if its height sets
// no tighter limit. The view must already hold its piece, otherwise the plain tray scale comes
// back.
float TrayView::FitScale(const PieceView& v) const {
    const float s = TrayScale();
    if (!v.Piece() || board == nullptr || slots[0] == nullptr) return s;
    // Wide pieces keep apart from their neighbours; tall ones keep clear of the board above and the boosters below.
    const float w = 0.92f * slots[0]->Size().x;
    const float h = 0.8f * slots[0]->Size().y;
    const float wide = s * board->Cell() * static_cast<float>(v.Piece()->Shape->Width);
    const float tall = s * board->Cell() * static_cast<float>(v.Piece()->Shape->Height);
    return s * std::min({1.0f, w / wide, h / tall});
}

void TrayView::Refresh(bool animateIn) {
    if (session_ == nullptr) return;
    // Must come before the loop: it gives up the dragged piece and starts its return tweens, which
    // the Kill below then stops.
    CancelDrag();
    for (int i = 0; i < Core::Session::TraySlots; ++i) {
        PieceView* view = pieces[static_cast<size_t>(i)];
        Node* rt = view->Rect();
        Tween::Kill(rt);
        const auto& piece = session_->Tray()[static_cast<size_t>(i)];
        rt->SetActive(piece.has_value());
        if (!piece) continue;
        // A dropped piece is still a child of the drag layer, so parent, anchors and rotation are
        // all set again here.
        rt->SetParent(Slot(i), false);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetRotation(0.0f);
        view->Set(piece, board->Cell());
        // Needs the Set above, since FitScale reads the piece from the view and not from the
        // session.
        const float fit = FitScale(*view);
        view->SetAlpha(FitsAnywhere(i) ? 1.0f : DimmedAlpha);
        if (!animateIn) {
            rt->SetLocalScale(fit);
            rt->SetAnchoredPosition({});
            continue;
        }
        rt->SetLocalScale(0.0f);
        rt->SetAnchoredPosition({0.0f, -AnimateInDrop});
        // Starts the slots 0.07 s apart: slot 2 waits 0.14 s and comes to rest at 0.49 s.
        const float delay = static_cast<float>(i) * 0.07f;
        TweenExt::TweenPos(rt, {}, 0.35f, Ease::OutBack).SetDelay(delay);
        TweenExt::TweenScale(rt, fit, 0.35f, Ease::OutBack).SetDelay(delay);
    }
}

void TrayView::Relayout() {
    if (session_ == nullptr || board == nullptr) return;
    for (int i = 0; i < Core::Session::TraySlots; ++i) {
        PieceView* view = pieces[static_cast<size_t>(i)];
        const auto& piece = session_->Tray()[static_cast<size_t>(i)];
        if (!piece || !view->Rect()->ActiveSelf()) continue;
        view->Set(piece, board->Cell());
        // A dragged piece takes the new cell size but keeps its scale and position, which belong
        // to MoveTo until the drag ends.
        if (i == dragging_) continue;
        Tween::Kill(view->Rect());
        view->Rect()->SetLocalScale(FitScale(*view));
        view->Rect()->SetAnchoredPosition({});
    }
}

void TrayView::RefreshFits() {
    if (session_ == nullptr) return;
    for (int i = 0; i < Core::Session::TraySlots; ++i) {
        // The dragged piece stays at full alpha; ReturnToSlot calls this again once dragging_ is
        // cleared, which dims it if needed.
        if (i == dragging_ || !session_->Tray()[static_cast<size_t>(i)]) continue;
        pieces[static_cast<size_t>(i)]->SetAlpha(FitsAnywhere(i) ? 1.0f : DimmedAlpha);
    }
}

// Compares horizontal distance alone, so a press above or below a piece still takes it. The reach
// is 0.6 of the slot's width to either side: 120 units for a slot 200 wide, 20 past its edge.
// Where two reaches overlap the nearer slot wins, and on a tie the lower index. Empty slots are
// passed over.
int TrayView::SlotAt(Vec2 screen) const {
    if (session_ == nullptr) return -1;
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < Core::Session::TraySlots; ++i) {
        if (!session_->Tray()[static_cast<size_t>(i)] || Slot(i) == nullptr) continue;
        const std::optional<Vec2> local = Slot(i)->ScreenToLocal(screen);
        if (!local) continue;
        const float distance = std::abs(local->x);
        if (distance >= 0.6f * Slot(i)->Size().x) continue;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool TrayView::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag || kind == PointerEventKind::Up;
}

void TrayView::OnPointerDown(const PointerEvent& e) {
    if (Locked || IsDragging() || session_ == nullptr) return;
    const int slot = SlotAt(e.position);
    if (slot < 0) return;
    // A slot picked for a booster is reported whatever the outcome: a turn may be what frees a stuck board.
    if (SelectMode) {
        SlotTapped.Raise(slot);
        return;
    }
    if (session_->Outcome() != Core::Outcome::Playing) return;
    // dragging_ and grabOffset_ must be set before MoveTo, which reads both. The pointer id ties
    // the drag to this one pointer; moves and releases of others are ignored.
    dragging_ = slot;
    pointerId_ = e.pointerId;
    PieceView* view = PieceAt(slot);
    Node* rt = view->Rect();
    draggedRef_ = rt->Ref();
    Tween::Kill(rt);
    rt->SetParent(dragLayer, true);
    view->SetAlpha(1.0f);
    TweenExt::TweenScale(rt, 1.0f, 0.12f, Ease::OutQuad);
    grabOffset_ = {0.0f, Lift()};
    // Glides to the finger, and may already raise Hovering, which then comes before Lifted.
    MoveTo(e.position, true);
    UIFeedback::Play(Sfx::Lift, 1.0f, 0.7f);
    UIFeedback::Vibrate(HapticStrength::Light);
    Lifted.Raise(slot);
}

void TrayView::OnDrag(const PointerEvent& e) {
    if (!IsDragging() || e.pointerId != pointerId_) return;
    MoveTo(e.position, false);
}

void TrayView::MoveTo(Vec2 screen, bool glide) {
    PieceView* view = PieceAt(dragging_);
    Node* rt = view->Rect();
    const Vec2 target = dragLayer->ScreenToLocal(screen).value_or(rt->AnchoredPosition()) + grabOffset_;
    if (glide) {
        TweenExt::TweenPos(rt, target, 0.08f, Ease::OutQuad);
    } else {
        // Ends the lift tweens on the first real move and sets their final scale, so they cannot
        // pull against the finger.
        Tween::Kill(rt);
        rt->SetLocalScale(1.0f);
        rt->SetAnchoredPosition(target);
    }
    // The piece snaps by its top-left cell: the cell whose centre is nearest to it.
    int row = -1;
    int col = -1;
    // Uses the target and not the piece's present position, so the hovered cell is right even
    // while the piece still glides. For a 2 by 2 piece at cell 100, a target of (0, 300) gives the
    // point (-50, 350).
    const Vec3 anchorWorld = dragLayer->LocalToWorld(target + view->Offset(0, 0));
    if (const std::optional<Vec2> onGrid = board->Grid()->WorldToLocal(anchorWorld)) {
        const GridCell cell = board->NearestCell(*onGrid);
        row = cell.row;
        col = cell.col;
    }
    const Core::Shape& shape = *view->Piece()->Shape;
    if (!shape.InBounds(row, col) || !session_->CanPlace(dragging_, row, col)) {
        row = -1;
        col = -1;
    }
    SetHover(row, col, dragging_);
}

// Raises the event on a change of cell and not on every pointer move. The slot is passed in
// because EndDrag has already cleared dragging_ when it calls this.
void TrayView::SetHover(int row, int col, int slot) {
    if (row == hoverRow_ && col == hoverCol_) return;
    hoverRow_ = row;
    hoverCol_ = col;
    Hovering.Raise(slot, row, col);
}

void TrayView::OnPointerUp(const PointerEvent& e) {
    if (!IsDragging() || e.pointerId != pointerId_) return;
    const int slot = dragging_;
    // Copied before EndDrag, which resets the hover to -1. The release position itself is not
    // used: the last MoveTo decides the place.
    const int row = hoverRow_;
    const int col = hoverCol_;
    EndDrag();
    // Asks the session again, because EndDrag may just have run Hovering listeners.
    if (row >= 0 && session_ != nullptr && session_->CanPlace(slot, row, col)) {
        // Hidden before the event, so that a listener calling Refresh can show a new piece in this
        // view without it being hidden afterwards.
        PieceAt(slot)->Rect()->SetActive(false);
        Dropped.Raise(slot, row, col);
        return;
    }
    UIFeedback::Play(Sfx::Nope, 1.0f, 0.6f);
    ReturnToSlot(slot);
    Returned.Raise(slot);
}

void TrayView::EndDrag() {
    const int slot = dragging_;
    // Cleared before Hovering is raised, so a listener that calls Refresh or CancelDrag finds no
    // drag to end a second time.
    dragging_ = -1;
    if (hoverRow_ != -1 || hoverCol_ != -1) SetHover(-1, -1, slot);
}

// Call after EndDrag, or RefreshFits would skip this slot. The piece changes parent first and is
// then tweened to the slot's centre and its tray scale.
void TrayView::ReturnToSlot(int slot) {
    PieceView* view = PieceAt(slot);
    Node* rt = view->Rect();
    Tween::Kill(rt);
    rt->SetParent(Slot(slot), true);
    TweenExt::TweenPos(rt, {}, 0.22f, Ease::OutBack);
    TweenExt::TweenScale(rt, FitScale(*view), 0.22f, Ease::OutQuad);
    RefreshFits();
}

// Ends the drag without the Returned event or the refusal sound, which belong to a release by the
// player.
void TrayView::CancelDrag() {
    if (!IsDragging()) return;
    const int slot = dragging_;
    EndDrag();
    // While the scene is torn down the drag layer, and the piece in it, may already be gone.
    if (draggedRef_.Alive()) ReturnToSlot(slot);
}

void TrayView::Bounce(int slot) {
    if (slot < 0 || slot >= Core::Session::TraySlots) return;
    PieceView* view = PieceAt(slot);
    if (view == nullptr || !view->Rect()->ActiveSelf() || slot == dragging_) return;
    // Puts the piece at rest first, so that repeated taps punch from the true tray scale and not
    // from the middle of an earlier punch.
    Tween::Kill(view->Rect());
    view->Rect()->SetLocalScale(FitScale(*view));
    view->Rect()->SetAnchoredPosition({});
    TweenExt::Punch(view->Rect(), 0.18f, 0.3f);
}

void TrayView::OnDisable() { CancelDrag(); }

}  // namespace Rimefold
