// The game screen's answer to a dragged piece: the preview while it hovers,
// and the move with all its feedback when it is dropped.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "audio/audio_manager.h"
#include "audio/haptics.h"
#include "config/game_config.h"
#include "core/saturating.h"
#include "data/save_manager.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/random.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "ui/accessibility.h"
#include "ui/ease.h"
#include "ui/outlined_label.h"
#include "ui/tween.h"
#include "ui/tween_ext.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/piece_view.h"
#include "views/tray_view.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

// The look of each praise, from mild to loudest: the string, the lettering's
// face, rim and glow, the sparkles and how big it pops.
struct Praise {
    const char* key;
    Color face;
    Color rim;
    Color glow;
    int sparkles;
    float pop;  // the scale the lettering overshoots to before it settles at 1
};

// The order matters: PraiseFor picks entries by fixed index, the first four for the cheers from
// mild to loud and the last for an emptied board.
constexpr Praise Praises[] = {
    {"cheer_chilly", Color::FromRgb8(196, 238, 255), Color::FromRgb8(16, 72, 140), Color::FromRgb8(120, 200, 255), 14,
     1.12f},
    {"cheer_frosty", Color::FromRgb8(255, 255, 255), Color::FromRgb8(24, 92, 196), Color::FromRgb8(150, 220, 255), 20,
     1.18f},
    {"cheer_blizzard", Color::FromRgb8(236, 214, 255), Color::FromRgb8(78, 36, 150), Color::FromRgb8(190, 150, 255), 28,
     1.24f},
    {"cheer_avalanche", Color::FromRgb8(255, 214, 92), Color::FromRgb8(140, 52, 0), Color::FromRgb8(255, 170, 60), 36,
     1.3f},
    {"cheer_clear_board", Color::FromRgb8(150, 255, 214), Color::FromRgb8(10, 96, 80), Color::FromRgb8(110, 255, 200),
     44, 1.34f},
};
// Ties the table's length to the enum. The table has no entry for None but one extra for the
// emptied board, so the five entries need Avalanche to have the value 4; a cheer inserted before
// it stops the build.
static_assert(std::size(Praises) == static_cast<size_t>(Core::Cheer::Avalanche) + 1);

// Used both for the tween and for the room ShowPoints keeps free above the start, so the two can't
// drift apart.
constexpr float PointsRise = 120.0f;

// The running chain and the lost chain share one label and badge, so each use sets its own pair of
// ink and badge colour.
constexpr Color ChainInk = Color::FromRgb8(110, 62, 0);
constexpr Color ChainGold = Color::FromRgb8(255, 200, 61);
constexpr Color ChainLostInk = Color::FromRgb8(255, 255, 255);
constexpr Color ChainLostSlate = Color::FromRgb8(62, 96, 138);

// The praise a clearing move earns; null for none.
const Praise* PraiseFor(const Core::MoveResult& res) {
    // An emptied board outranks whatever cheer the move also earned.
    if (res.boardEmptied) return &Praises[4];
    switch (res.cheer) {
        case Core::Cheer::None: return nullptr;
        case Core::Cheer::Chilly: return &Praises[0];
        case Core::Cheer::Frosty: return &Praises[1];
        case Core::Cheer::Blizzard: return &Praises[2];
        case Core::Cheer::Avalanche: return &Praises[3];
    }
    return nullptr;
}

// Scale 0.2 up past `pop`, then settle at 1: a pop, not a wobble. One tween
// for both legs, so nothing is made while frames run. With reduced motion the
// praise simply appears, upright, and fades as usual.
void PopIn(Node* rt, float pop, float seconds) {
    if (Accessibility::ReducedMotion()) {
        rt->SetRotation(0.0f);
        rt->SetLocalScale(1.0f);
        return;
    }
    constexpr float Rise = 0.45f;  // share of the time spent growing
    rt->SetLocalScale(0.2f);
    Tween::To(rt, seconds, [rt, pop](float k) {
        // Clamped so that the choice of leg and both divisions below stay within 0 to 1.
        const float t = std::clamp(k, 0.0f, 1.0f);
        // Both legs give `pop` at t = 0.45, so the scale doesn't jump there. With pop 1.24 over
        // 0.42 seconds, it grows from 0.2 to 1.24 in about 0.19 seconds and uses the other 0.23 to
        // come back to 1, dipping slightly below it on the way.
        const float scale = t < Rise ? 0.2f + (pop - 0.2f) * EaseValue(Ease::OutQuad, t / Rise)
                                     : pop + (1.0f - pop) * EaseValue(Ease::OutBack, (t - Rise) / (1.0f - Rise));
        rt->SetLocalScale(scale);
    });
}

void SetAlpha(Label* label, float a) {
    Color c = label->color;
    c.a = a;
    label->color = c;
}

// Fades the label out after `delay`, then hides it.
void FadeOutLater(Label* label, float delay, float seconds) {
    // The node is switched off at the end. Whoever shows the label again sooner has to kill the
    // running tweens first, or this fade would hide the new text.
    TweenExt::TweenAlpha(label, 0.0f, seconds, Ease::OutQuad).SetDelay(delay).OnComplete([label] {
        label->GetNode()->SetActive(false);
    });
}

// Not clamped; k outside 0 to 1 goes past the ends.
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }

}  // namespace

void GameScreen::OnHover(int slot, int row, int col) {
    if (!session_ || slot < 0 || slot >= Core::Session::TraySlots) return;
    // A negative row means the piece is not over a place on the board, so the preview goes away.
    // This comes before the slot is read, so it works for an empty slot too.
    if (row < 0) {
        board->HidePreview(session_->Board());
        return;
    }
    const std::optional<Core::Piece>& piece = session_->Tray()[static_cast<size_t>(slot)];
    if (!piece) return;
    board->ShowPreview(session_->Board(), *piece, row, col);
}

// Applies the drop to the session first and then shows it. The board and the piece are copied
// beforehand because the feedback needs them as they were before the move.
void GameScreen::OnDropped(int slot, int row, int col) {
    if (!session_ || finished_ || replay_) return;
    if (slot < 0 || slot >= Core::Session::TraySlots) return;
    const Core::Board before = session_->Board().Clone();
    // A copy, not a reference as in OnHover, since Place may change the tray slot.
    const std::optional<Core::Piece> piece = session_->Tray()[static_cast<size_t>(slot)];
    const std::optional<Core::MoveResult> placed = session_->Place(slot, row, col);
    // A refused drop just redraws the tray. The tutorial, statistics and save are left alone.
    if (!placed || !piece) {
        tray->Refresh(false);
        return;
    }
    const Core::MoveResult& res = *placed;
    PlayerData& data = *SaveManager::Data();
    // The first accepted move ends the tutorial, whether or not it clears a line.
    if (tutorial_) {
        tutorial_ = false;
        data.tutorialDone = true;
        SaveManager::MarkDirty();
        ShowTutorial(false);
    }
    PresentMove(before, *piece, res);
    const int32_t lines = res.clear.Lines();
    if (lines >= 1) {
        Core::SaturatingIncrease(data.linesCleared, lines);
        data.bestChain = std::max(data.bestChain, res.chain);
        Core::SaturatingIncrease(data.gemsCollected, res.clear.GemTotal());
        Core::SaturatingIncrease(data.iceBroken, res.clear.iceBroken);
    }
    SaveClassic();
    SaveManager::MarkDirty();
    NoteDayChange();
    // A clearing move waits longer, so its effects can be seen before a popup for the outcome
    // covers them.
    CheckOutcome(lines >= 1 ? 0.7f : 0.35f);
}

// Runs when the session already holds the result of the move, so `before` and `piece` stand in for
// what has gone. ShowCheer and ShowChainLost have to come before ShowPoints, which looks at which
// of their labels are showing and moves out of their way.
void GameScreen::PresentMove(const Core::Board& before, const Core::Piece& piece, const Core::MoveResult& res) {
    const int row = res.row;
    const int col = res.col;
    const Core::Board& after = session_->Board();
    board->HidePreview(after);
    board->Render(after);
    // Only placed cells that outlived the clear play the drop: placed 0111 with removed 0011
    // leaves 0100. The removed ones belong to PlayClear.
    board->PlayDrop(res.clear.placed & ~res.clear.removed);
    AudioManager::Play(Sfx::Drop, Random::Range(0.96f, 1.04f), 1.0f);
    Haptics::Play(HapticStrength::Light);

    const int32_t lines = res.clear.Lines();
    if (lines >= 1) {
        board->PlayClear(before, piece, row, col, res.clear);
        // The pitch climbs with the lines: 1.0 for one, 1.16 for three.
        AudioManager::Play(Sfx::Clear, 1.0f + 0.08f * static_cast<float>(lines - 1), 1.0f);
        if (res.chain >= 2) {
            // A chain of 2 plays at 1.06; the cap of 1.6 is reached from a chain of 9.
            AudioManager::Play(Sfx::Chain, std::min(0.9f + 0.08f * static_cast<float>(res.chain), 1.6f), 0.8f);
        }
        Haptics::Play(lines >= 3 ? HapticStrength::Heavy : HapticStrength::Medium);
        if (lines >= 3 || res.boardEmptied) {
            // Three lines shake with 15. A single line that empties the board shakes with 17, so
            // the bonus outweighs two more lines.
            board->Shake(5.0f * static_cast<float>(lines) + (res.boardEmptied ? 12.0f : 0.0f));
        }
        ShowCheer(res);
        FlyGoals(before, piece, res);
    }
    if (res.chainLost) ShowChainLost();
    // Cells are numbered row by row, eight to a row, so row 2 and column 3 is cell 19. The points
    // start from the move's own row and column.
    ShowPoints(res.points, board->CellWorld(row * 8 + col));
    CountScore();
    // A new deal redraws the whole tray; otherwise only the fits have changed with the board.
    if (res.dealt) {
        tray->Refresh(true);
    } else {
        tray->RefreshFits();
    }
    goals->Refresh(true);
    RefreshBoosters();
}

// Shows two separate notices, the praise word and the chain badge. A move can earn both, one or
// neither, and a missing label skips just its own part.
void GameScreen::ShowCheer(const Core::MoveResult& res) {
    if (const Praise* praise = PraiseFor(res); praise != nullptr && cheerLabel != nullptr) {
        Node* rt = cheerLabel->GetNode();
        AudioManager::Play(Sfx::Cheer, 1.0f, 0.9f);
        cheerLabel->text = Loc::Get(praise->key);
        if (auto* outlined = rt->GetComponent<OutlinedLabel>())
            outlined->SetColors(praise->face, praise->rim, praise->glow);
        rt->SetActive(true);
        // The fade runs on the label and the pop on its node. Both are stopped before alpha and
        // scale are set, or leftovers from the last praise would overwrite them.
        Tween::Kill(cheerLabel);
        Tween::Kill(rt);
        SetAlpha(cheerLabel, 1.0f);
        rt->SetRotation(Random::Range(-5.0f, 5.0f));  // PopIn straightens it under reduced motion
        PopIn(rt, praise->pop, 0.42f);
        FadeOutLater(cheerLabel, 1.05f, 0.3f);
        if (burst != nullptr) burst->Sparkles(rt->WorldPosition(), praise->glow, praise->sparkles, 700.0f);
    }
    if (res.chain >= 2 && chainLabel != nullptr) {
        Node* rt = chainLabel->GetNode();
        chainLabel->text = Loc::Format("chain_n", res.chain);
        chainLabel->color = ChainInk;
        if (chainBadge != nullptr) chainBadge->color = ChainGold;
        rt->SetActive(true);
        Tween::Kill(chainLabel);
        Tween::Kill(rt);
        SetAlpha(chainLabel, 1.0f);
        rt->SetRotation(0.0f);
        // Later in the chain, a bigger pop.
        PopIn(rt, 1.1f + 0.03f * static_cast<float>(std::min(res.chain, 8)), 0.34f);
        FadeOutLater(chainLabel, 1.15f, 0.3f);
    }
}

void GameScreen::ShowChainLost() {
    if (chainLabel == nullptr) return;
    chainLabel->text = Loc::Get("chain_lost");
    chainLabel->color = ChainLostInk;
    if (chainBadge != nullptr) chainBadge->color = ChainLostSlate;
    Node* rt = chainLabel->GetNode();
    rt->SetActive(true);
    Tween::Kill(chainLabel);
    Tween::Kill(rt);
    // This notice doesn't pop, and the PopIn just stopped may have left the node at a size in
    // between.
    rt->SetLocalScale(1.0f);
    SetAlpha(chainLabel, 0.9f);
    FadeOutLater(chainLabel, 0.8f, 0.4f);
}

// Puts the label on the cell and then corrects the spot in three steps: sideways into the board,
// up past the notices, and down under the top edge. The last step wins, so on a tight board the
// points may still overlap a notice.
void GameScreen::ShowPoints(int32_t points, Vec3 world) {
    if (points <= 0 || pointsLabel == nullptr) return;
    Node* rt = pointsLabel->GetNode();
    pointsLabel->text = Loc::Number(points);
    pointsLabel->text.insert(0, 1, '+');
    rt->SetActive(true);
    Tween::Kill(pointsLabel);
    Tween::Kill(rt);
    rt->SetWorldPosition(world);
    // Read back after the world position is set, so the corrections work in the layer's own units.
    Vec2 p = rt->AnchoredPosition();
    // Points from an edge cell stay over the board (the layer and the board frame share their centre line).
    if (const Node* layer = rt->Parent()) {
        const float width = boardFrame != nullptr ? std::min(boardFrame->Size().x, layer->Size().x) : layer->Size().x;
        // How far the label's centre may stray from the middle with a margin of 12: a width of 800
        // and a label of 200 leave 288 to each side. When the label has no room, x stays as it is.
        const float room = 0.5f * (width - rt->Size().x) - 12.0f;
        if (room > 0.0f) p.x = std::clamp(p.x, -room, room);
        // ...rise clear of the chain badge and the praise word shown for the same move, above them...
        const float half = 0.5f * rt->Size().y;
        // The chain badge is tested first, and the praise is then tested against the height that
        // came out of it, so points lifted over the badge can be lifted again over a praise above
        // it.
        for (const Label* notice : {chainLabel, cheerLabel}) {
            if (notice == nullptr || !notice->GetNode()->ActiveSelf()) continue;
            const Node* node = notice->GetNode();
            if (const std::optional<Vec2> c = layer->WorldToLocal(node->WorldPosition())) {
                const float low = c->y - 0.5f * node->Size().y;
                const float high = c->y + 0.5f * node->Size().y;
                const float left = c->x - 0.5f * node->Size().x;
                const float right = c->x + 0.5f * node->Size().x;
                const bool across = p.x + 0.5f * rt->Size().x > left && p.x - 0.5f * rt->Size().x < right;
                // Tests the whole stretch the label sweeps while rising, not just its start. With
                // half = 30 and p.y = 0 it sweeps -30 to 150; a notice from 100 to 160 is in the
                // way, so the start moves to 160 + 30 + 6 = 196.
                if (across && p.y + PointsRise + half > low && p.y - half < high) p.y = high + half + 6.0f;
            }
        }
        // ...and end their rise below the board's top edge.
        if (boardFrame != nullptr) {
            if (const std::optional<Vec2> top = layer->WorldToLocal(boardFrame->WorldPosition())) {
                // The start is lowered by the full rise, half the label and a margin: with the top
                // at 400 and half = 30 it can't be above 242.
                p.y = std::min(p.y, top->y - PointsRise - half - 8.0f);
            }
        }
        rt->SetAnchoredPosition(p);
    }
    rt->SetLocalScale(0.6f);
    SetAlpha(pointsLabel, 1.0f);
    TweenExt::TweenScale(rt, 1.0f, 0.2f, Ease::OutBack);
    TweenExt::TweenPos(rt, p + Vec2{0.0f, PointsRise}, 0.8f, Ease::OutQuad);
    // The fade ends at 0.85 seconds, just after the rise ends at 0.8, so the label is still moving
    // while it fades.
    FadeOutLater(pointsLabel, 0.5f, 0.35f);
}

void GameScreen::CountScore() {
    const int32_t from = shownScore_;
    const int32_t to = session_->Score();
    // Set to the target at once, not when the count ends. The next move then counts from the true
    // score even if it cuts this count short.
    shownScore_ = to;
    Tween::Kill(scoreLabel);
    Label* label = scoreLabel;
    // The record's best changes only when the game finishes; the crown follows the score as it counts up.
    const bool best = !IsLevel() && !replay_ && bestLabel != nullptr && to > SaveManager::Data()->bestScore;
    Label* crown = best ? bestLabel : nullptr;
    const int64_t record = SaveManager::Data()->bestScore;
    Tween::To(scoreLabel, 0.4f, [label, crown, record, from, to](float k) {
        const float t = std::clamp(k, 0.0f, 1.0f);
        // Counted in double, which holds 32-bit scores exactly where float would round large ones,
        // so t = 1 ends on the real score.
        const auto value = static_cast<int64_t>(std::nearbyint(from + static_cast<double>(t) * (to - from)));
        label->text = Loc::Number(value);
        // With a record of 500 and a count from 480 to 560, the crown stays at 500 until the score
        // passes it and then climbs along.
        if (crown != nullptr && value > record) crown->text = label->text;
    });
    if (to - from >= 100) TweenExt::Punch(scoreLabel->GetNode(), 0.12f, 0.25f);
}

// Turns the gem's place within the piece into a board cell. A piece at row 2, column 3 whose gem
// sits one row down gives 3 * 8 + 3 = 27. Call it only for a piece that has a gem.
int GameScreen::GemIndexAt(const Core::Piece& p, int row, int col) {
    const auto cell = static_cast<size_t>(p.GemCell);
    return (row + p.Shape->Rows[cell]) * 8 + col + p.Shape->Cols[cell];
}

// Returns what the cell counts toward in the level's goals, or 0 for nothing. A gem is looked at
// before ice, so a gem the level doesn't ask for gives 0 even on an icy cell.
int GameScreen::GoalKind(int gem, bool ice) const {
    if (!IsLevel()) return 0;
    const Core::LevelDef* level = session_->Level();
    if (gem > 0) return level->GemGoal(gem) > 0 ? gem : 0;
    if (ice) return level->breakIce ? GoalPanel::IceKind : 0;
    return 0;
}

void GameScreen::FlyGoals(const Core::Board& before, const Core::Piece& piece, const Core::MoveResult& res) {
    if (!IsLevel() || flyLayer == nullptr) return;
    int order = 0;
    for (int index = 0; index < Core::Board::Cells; ++index) {
        const uint64_t bit = uint64_t{1} << index;
        if ((res.clear.removed & bit) == 0) continue;
        int gem = 0;
        bool ice = false;
        // Cells filled by this move were not yet in `before`, so their gem is read from the piece
        // and they carry no ice. The other removed cells are read from `before`, as the session's
        // board has already lost them.
        if ((res.clear.placed & bit) != 0) {
            if (piece.HasGem() && index == GemIndexAt(piece, res.row, res.col)) gem = piece.GemKind;
        } else {
            gem = before.Gem[static_cast<size_t>(index)];
            ice = before.Ice[static_cast<size_t>(index)] != 0;
        }
        const int kind = GoalKind(gem, ice);
        // `order` grows only when something flies, so the delays and pitches in Fly run on without
        // gaps.
        if (kind > 0) Fly(board->CellWorld(index), kind, order++);
    }
}

// Makes a node for a single flight from the cell to its goal chip. The layer holds it while it
// flies, and the completion handler destroys it.
void GameScreen::Fly(Vec3 from, int kind, int order) {
    Node* node = flyLayer->AddChild("Fly");
    Image* image = node->AddComponent<Image>();
    // Gem kinds 1 to 3 use sprites 0 to 2; the clamp keeps other values inside the array.
    image->sprite =
        kind == GoalPanel::IceKind ? iceSprite : gemSprites[static_cast<size_t>(std::clamp(kind - 1, 0, 2))];
    // The flying image must not catch taps meant for the board or tray.
    image->raycastTarget = false;
    const float side = 0.8f * board->Cell();
    node->SetSizeDelta({side, side});
    node->SetWorldPosition(from);
    const Vec3 to = goals->ChipWorld(kind);
    const Vec3 d3 = to - from;
    const float d = std::sqrt(d3.x * d3.x + d3.y * d3.y);
    const float r = Random::Range(-1.0f, 1.0f);
    // The control point of the curve, raised by 15 percent of the distance and shifted sideways by
    // up to as much, at random, so that several flights fan out. For a distance of 400 that is 60
    // up and at most 60 to a side.
    const Vec3 mid = (from + to) * 0.5f + Vec3{r * 0.15f * d, 0.15f * d, 0.0f};
    node->SetLocalScale(1.1f);
    GoalPanel* panel = goals;
    Tween::To(node, 0.55f,
              [node, from, mid, to](float k) {
                  const float t = std::clamp(k, 0.0f, 1.0f);
                  // Three nested blends make a quadratic curve that starts at `from` and ends at
                  // `to` but doesn't touch `mid`: halfway along it has covered half the bulge, 30
                  // of the 60.
                  node->SetWorldPosition(Lerp(Lerp(from, mid, t), Lerp(mid, to, t), t));
                  node->SetLocalScale(1.1f - 0.4f * t);
              })
        .SetEase(Ease::InOutQuad)
        .SetDelay(0.1f + 0.06f * static_cast<float>(order))
        .OnComplete([node, kind, order, panel] {
            AudioManager::Play(kind == GoalPanel::IceKind ? Sfx::Shatter : Sfx::Gem,
                               1.0f + 0.03f * static_cast<float>(order), 0.6f);
            panel->Punch(kind);
            node->Destroy();
        });
}

}  // namespace Rimefold
