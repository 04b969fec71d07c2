/*
 * Runs a script of moves as a chain of timed steps: Restart leads to TakePiece, then Drop, then
 * Land or Refuse, which go on to the next TakePiece or back to Restart. Each step starts its
 * tweens and schedules its successor, so killing the tweens also breaks the chain. Land and Refuse
 * advance next_ as they finish, and until then it names the move in play. The model board_ jumps
 * to the result of a move at once, while the picture catches up after the sweep animation.
 */
#include "views/help_demo.h"

#include <string>

#include "core/shapes.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "loc/loc.h"
#include "ui/tween.h"
#include "ui/tween_ext.h"
#include "views/mini_board_view.h"
#include "views/piece_view.h"

namespace Rimefold {
namespace {

constexpr float TakeSeconds = 0.45f;
constexpr float DragSeconds = 0.8f;
constexpr float SweepDelay = 0.22f;
constexpr float SwellSeconds = 0.12f;  // full lines swell a little, then shrink away
constexpr float ShrinkSeconds = 0.26f;
// 0.12 + 0.26 = 0.38 s. Land redraws the board after this span, so it must match the two chained
// scale tweens.
constexpr float SweepSeconds = SwellSeconds + ShrinkSeconds;
constexpr float BetweenMoves = 0.7f;
constexpr float BeforeRestart = 1.6f;

// The finger sits just below the block it carries.
constexpr Vec2 HandBelowPiece{18, -30};

// An unknown shape id gives no piece; Drop and Land cope with that, so the script still moves on.
std::optional<Core::Piece> PieceOf(const HelpMove& move) {
    const Core::Shape* shape = Core::Shapes::Get(move.shape);
    if (shape == nullptr) return std::nullopt;
    return Core::Piece(shape, move.tone);
}

}  // namespace

// Badge texts must exist before the first move ends, as ShowBadge reads them by move index.
void HelpDemo::OnEnable() {
    WordBadges();
    languageChanged_ = Loc::Changed.Subscribe([this] { WordBadges(); });
    Restart();
}

void HelpDemo::OnDisable() {
    languageChanged_.Reset();
    StopTweens();
}

// Tweens are killed per owner, so each node this class animates needs its own line here. The
// board's images exist only after its first Render, hence the Built check before touching them.
void HelpDemo::StopTweens() {
    Tween::Kill(this);
    if (piece != nullptr) Tween::Kill(piece->GetNode());
    if (hand != nullptr) Tween::Kill(hand);
    if (badge != nullptr) Tween::Kill(badge);
    if (goalChip != nullptr) Tween::Kill(goalChip);
    if (board == nullptr || !board->Built()) return;
    for (int i = 0; i < Core::Board::Cells; ++i) {
        Tween::Kill(board->BlockAt(i)->GetNode());
        Tween::Kill(board->CoverAt(i)->GetNode());
    }
}

float HelpDemo::Cell() const {
    return board != nullptr && board->grid != nullptr ? board->grid->Size().x / 8.0f : 0.0f;
}

// Cell centres run from -3.5 to 3.5 cells around the board's centre, with row 0 at the top. A 2 x
// 2 shape at row 6, col 2 gets x = 2 + 0.5 - 3.5 = -1 cell and y = 3.5 - 6 - 0.5 = -3 cells. The
// result is in the space of the board's parent, which the piece shares as a sibling.
Vec2 HelpDemo::CellsCentre(int32_t row, int32_t col, int32_t width, int32_t height) const {
    const float s = Cell();
    const Vec2 boardCentre = board->GetNode()->AnchoredPosition();
    return boardCentre + Vec2{s * (static_cast<float>(col) + (static_cast<float>(width) - 1) / 2 - 3.5f),
                              s * (3.5f - static_cast<float>(row) - (static_cast<float>(height) - 1) / 2)};
}

// Scales go back to 1 because Land shrinks swept images to 0; without this, a block drawn there
// later would stay invisible.
void HelpDemo::Render(const Core::Board& b) {
    board->Render(b);
    for (int i = 0; i < Core::Board::Cells; ++i) {
        board->BlockAt(i)->GetNode()->SetLocalScale(1.0f);
        board->CoverAt(i)->GetNode()->SetLocalScale(1.0f);
    }
}

// The delay is owned by this object, so StopTweens cancels a pending step.
void HelpDemo::After(float seconds, void (HelpDemo::*step)()) {
    Tween::Delay(static_cast<const Object*>(this), seconds, [this, step] { (this->*step)(); });
}

void HelpDemo::Restart() {
    StopTweens();
    if (board == nullptr || piece == nullptr) return;
    board_.Clear();
    board_.Load(script.layout);
    Render(board_);
    next_ = 0;
    if (badge != nullptr) badge->SetActive(false);
    if (hand != nullptr) hand->SetActive(false);
    piece->GetNode()->SetActive(false);
    ShowGoal(false);
    // Without moves the starting layout just stays on show; TakePiece indexes the script unchecked
    // and relies on this.
    if (!script.moves.empty()) After(0.3f, &HelpDemo::TakePiece);
}

void HelpDemo::TakePiece() {
    const HelpMove& move = script.moves[next_];
    piece->Set(PieceOf(move), Cell());
    Node* node = piece->GetNode();
    node->SetActive(true);
    if (const auto& p = piece->Piece()) {
        // PieceView measures its blocks from the centre of its rectangle, so the rectangle must
        // match the shape's bounding box.
        node->SetSizeDelta({Cell() * static_cast<float>(p->Shape->Width), Cell() * static_cast<float>(p->Shape->Height)});
    }
    node->SetAnchoredPosition(trayPosition);
    node->SetLocalScale(trayScale * 0.6f);
    TweenExt::TweenScale(node, trayScale, 0.25f, Ease::OutBack);
    if (hand != nullptr) {
        hand->SetActive(true);
        hand->SetAnchoredPosition(trayPosition + HandBelowPiece + Vec2{0, -60});
        TweenExt::TweenPos(hand, trayPosition + HandBelowPiece, TakeSeconds, Ease::OutQuad);
    }
    After(TakeSeconds, &HelpDemo::Drop);
}

void HelpDemo::Drop() {
    const HelpMove& move = script.moves[next_];
    const auto& p = piece->Piece();
    // With no piece to drag, the move goes straight to Land, which then only shows the badge and
    // schedules the next step.
    if (!p) {
        Land(move);
        return;
    }
    const Vec2 to = CellsCentre(move.row, move.col, p->Shape->Width, p->Shape->Height);
    const Vec2 from = trayPosition;
    const float fromScale = trayScale;
    Node* node = piece->GetNode();
    Node* finger = hand;
    // One tween drives position, scale and finger together so they can't drift apart. The piece
    // was built with the board's cell size, so at scale 1 it covers its target cells exactly; from
    // 0.7 it passes 0.85 at k = 0.5.
    Tween::To(node, DragSeconds, [node, finger, from, to, fromScale](float k) {
        const Vec2 at = from + (to - from) * k;
        node->SetAnchoredPosition(at);
        node->SetLocalScale(fromScale + (1.0f - fromScale) * k);
        if (finger != nullptr) finger->SetAnchoredPosition(at + HandBelowPiece);
    }).SetEase(Ease::InOutCubic).OnComplete([this, move] {
        const auto& held = piece->Piece();
        if (held && board_.CanPlace(*held->Shape, move.row, move.col)) {
            Land(move);
        } else {
            Refuse();
        }
    });
}

void HelpDemo::Refuse() {
    Node* node = piece->GetNode();
    TweenExt::TweenPos(node, trayPosition, 0.35f, Ease::OutBack);
    TweenExt::TweenScale(node, trayScale, 0.35f, Ease::OutQuad);
    if (hand != nullptr) TweenExt::TweenPos(hand, trayPosition + HandBelowPiece, 0.35f, Ease::OutBack);
    // Must come before next_ advances, as the badge belongs to the refused move.
    ShowBadge(next_);
    ++next_;
    After(BeforeRestart, next_ < script.moves.size() ? &HelpDemo::TakePiece : &HelpDemo::Restart);
}

void HelpDemo::Land(const HelpMove& move) {
    piece->GetNode()->SetActive(false);
    // The finger goes back for the next piece.
    if (hand != nullptr) TweenExt::TweenPos(hand, trayPosition + HandBelowPiece, 0.5f, Ease::InOutQuad).SetDelay(0.15f);
    const auto& held = piece->Piece();
    // Place sweeps full lines from board_ immediately, so this copy, with the placed cells added
    // below, supplies the picture of the lines still full.
    Core::Board before = board_.Clone();
    if (held) {
        const Core::ClearInfo info = board_.Place(*held, move.row, move.col);
        // The piece shows in place for a moment before its lines go.
        for (int i = 0; i < Core::Board::Cells; ++i) {
            if ((info.placed >> i) & 1) {
                before.Filled |= uint64_t{1} << i;
                before.Tone[static_cast<size_t>(i)] = held->Tone;
            }
        }
        Render(before);
        for (int i = 0; i < Core::Board::Cells; ++i) {
            Node* block = board->BlockAt(i)->GetNode();
            if ((info.removed >> i) & 1) {
                for (Node* n : {block, board->CoverAt(i)->GetNode()}) {
                    TweenExt::TweenScale(n, 1.18f, SwellSeconds, Ease::OutQuad).SetDelay(SweepDelay).OnComplete([n] {
                        TweenExt::TweenScale(n, 0.0f, ShrinkSeconds, Ease::InBack);
                    });
                }
            } else if ((info.cracked >> i) & 1) {
                TweenExt::Punch(board->CoverAt(i)->GetNode(), 0.3f, 0.4f).SetDelay(SweepDelay);
            }
        }
        const bool counted = info.GemTotal() > 0 || info.iceBroken > 0 || info.cracked != 0;
        // Fires at 0.22 + 0.38 = 0.60 s, when the shrinking ends, and swaps in the real board with
        // scales restored.
        Tween::Delay(static_cast<const Object*>(this), SweepDelay + SweepSeconds, [this, counted] {
            Render(board_);
            ShowGoal(counted);
        });
    }
    ShowBadge(next_);
    ++next_;
    // 0.22 + 0.38 + 0.7 = 1.3 s to the next piece, or 2.9 s before a restart, so the redraw above
    // has always run by then.
    const float wait = SweepDelay + SweepSeconds + BetweenMoves;
    After(next_ < script.moves.size() ? wait : wait + BeforeRestart,
          next_ < script.moves.size() ? &HelpDemo::TakePiece : &HelpDemo::Restart);
}

int32_t HelpDemo::GoalLeft() const {
    switch (goal) {
        case HelpGoal::None: return 0;
        case HelpGoal::Gems: {
            int32_t gems = 0;
            for (const uint8_t g : board_.Gem) gems += g != 0;
            return gems;
        }
        case HelpGoal::Ice: return board_.IceLeft();
    }
    return 0;
}

void HelpDemo::ShowGoal(bool punch) {
    if (goal == HelpGoal::None) return;
    const int32_t left = GoalLeft();
    if (goalCount != nullptr) goalCount->text = Loc::Number(left);
    if (goalTick != nullptr) goalTick->SetActive(left == 0);
    if (goalChip == nullptr) return;
    // A punch cut short could leave the chip at an odd scale, so it is reset before another
    // starts.
    Tween::Kill(goalChip);
    goalChip->SetLocalScale(1.0f);
    if (punch) TweenExt::Punch(goalChip, 0.2f, 0.35f);
}

void HelpDemo::WordBadges() {
    badges_.clear();
    for (const HelpMove& move : script.moves) {
        const std::string key(move.badgeKey);
        if (key.empty()) {
            // An empty entry keeps badges_ aligned with script.moves.
            badges_.emplace_back();
            continue;
        }
        badges_.push_back(move.badgeNumber > 0 ? Loc::Format(key, move.badgeNumber) : Loc::Get(key));
    }
}

// A badge stays up until a later one replaces it or Restart hides it; a move without a key leaves
// it as it is.
void HelpDemo::ShowBadge(size_t move) {
    if (badge == nullptr || move >= badges_.size() || script.moves[move].badgeKey.empty()) return;
    if (badgeText != nullptr) badgeText->text = badges_[move];
    badge->SetActive(true);
    badge->SetLocalScale(0.4f);
    TweenExt::TweenScale(badge, 1.0f, 0.35f, Ease::OutBack).SetDelay(SweepDelay);
}

}  // namespace Rimefold
