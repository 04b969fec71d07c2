// The game screen's answer to a dragged piece: the preview while it hovers,
// and the move with all its feedback when it is dropped.
#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "audio/haptics.h"
#include "config/game_config.h"
#include "data/save_manager.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/random.h"
#include "game/game_screen.h"
#include "loc/loc.h"
#include "ui/tween.h"
#include "ui/tween_ext.h"
#include "views/board_view.h"
#include "views/goal_panel.h"
#include "views/piece_view.h"
#include "views/tray_view.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

constexpr Color SparkleColor{0.7f, 0.9f, 1.0f, 1.0f};

const char* CheerKey(const Core::MoveResult& res) {
    if (res.boardEmptied) return "cheer_clear_board";
    switch (res.cheer) {
        case Core::Cheer::None: return nullptr;
        case Core::Cheer::Chilly: return "cheer_chilly";
        case Core::Cheer::Frosty: return "cheer_frosty";
        case Core::Cheer::Blizzard: return "cheer_blizzard";
        case Core::Cheer::Avalanche: return "cheer_avalanche";
    }
    return nullptr;
}

void SetAlpha(Label* label, float a) {
    Color c = label->color;
    c.a = a;
    label->color = c;
}

// Fades the label out after `delay`, then hides it.
void FadeOutLater(Label* label, float delay, float seconds) {
    TweenExt::TweenAlpha(label, 0.0f, seconds, Ease::OutQuad).SetDelay(delay).OnComplete([label] {
        label->GetNode()->SetActive(false);
    });
}

Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }

}  // namespace

void GameScreen::OnHover(int slot, int row, int col) {
    if (!session_ || slot < 0 || slot >= Core::Session::TraySlots) return;
    if (row < 0) {
        board->HidePreview(session_->Board());
        return;
    }
    const std::optional<Core::Piece>& piece = session_->Tray()[static_cast<size_t>(slot)];
    if (!piece) return;
    board->ShowPreview(session_->Board(), *piece, row, col);
}

void GameScreen::OnDropped(int slot, int row, int col) {
    if (!session_ || finished_) return;
    if (slot < 0 || slot >= Core::Session::TraySlots) return;
    const Core::Board before = session_->Board().Clone();
    const std::optional<Core::Piece> piece = session_->Tray()[static_cast<size_t>(slot)];
    const std::optional<Core::MoveResult> placed = session_->Place(slot, row, col);
    if (!placed || !piece) {
        tray->Refresh(false);
        return;
    }
    const Core::MoveResult& res = *placed;
    PlayerData& data = *SaveManager::Data();
    if (tutorial_) {
        tutorial_ = false;
        data.tutorialDone = true;
        SaveManager::MarkDirty();
        ShowTutorial(false);
    }

    const Core::Board& after = session_->Board();
    board->HidePreview(after);
    board->Render(after);
    board->PlayDrop(res.clear.placed & ~res.clear.removed);
    AudioManager::Play(Sfx::Drop, Random::Range(0.96f, 1.04f), 1.0f);
    Haptics::Play(HapticStrength::Light);

    const int32_t lines = res.clear.Lines();
    if (lines >= 1) {
        board->PlayClear(before, *piece, row, col, res.clear);
        AudioManager::Play(Sfx::Clear, 1.0f + 0.08f * static_cast<float>(lines - 1), 1.0f);
        if (res.chain >= 2) {
            AudioManager::Play(Sfx::Chain, std::min(0.9f + 0.08f * static_cast<float>(res.chain), 1.6f), 0.8f);
        }
        Haptics::Play(lines >= 3 ? HapticStrength::Heavy : HapticStrength::Medium);
        if (lines >= 3 || res.boardEmptied) {
            board->Shake(5.0f * static_cast<float>(lines) + (res.boardEmptied ? 12.0f : 0.0f));
        }
        ShowCheer(res);
        FlyGoals(before, *piece, res);
        data.linesCleared += lines;
        data.bestChain = std::max(data.bestChain, res.chain);
        data.gemsCollected += res.clear.GemTotal();
        data.iceBroken += res.clear.iceBroken;
    }
    if (res.chainLost) ShowChainLost();
    ShowPoints(res.points, board->CellWorld(row * 8 + col));
    CountScore();
    if (res.dealt) {
        tray->Refresh(true);
    } else {
        tray->RefreshFits();
    }
    goals->Refresh(true);
    RefreshBoosters();
    SaveClassic();
    SaveManager::MarkDirty();
    CheckOutcome(lines >= 1 ? 0.7f : 0.35f);
}

void GameScreen::ShowCheer(const Core::MoveResult& res) {
    if (const char* key = CheerKey(res); key != nullptr && cheerLabel != nullptr) {
        Node* rt = cheerLabel->GetNode();
        AudioManager::Play(Sfx::Cheer, 1.0f, 0.9f);
        cheerLabel->text = Loc::Get(key);
        rt->SetActive(true);
        Tween::Kill(cheerLabel);
        Tween::Kill(rt);
        SetAlpha(cheerLabel, 1.0f);
        rt->SetLocalScale(0.3f);
        rt->SetRotation(Random::Range(-6.0f, 6.0f));
        TweenExt::TweenScale(rt, 1.0f, 0.45f, Ease::OutElastic);
        FadeOutLater(cheerLabel, 0.95f, 0.3f);
        if (burst != nullptr) burst->Sparkles(rt->WorldPosition(), SparkleColor, 16, 650.0f);
    }
    if (res.chain >= 2 && chainLabel != nullptr) {
        Node* rt = chainLabel->GetNode();
        chainLabel->text = Loc::Format("chain_n", res.chain);
        rt->SetActive(true);
        Tween::Kill(chainLabel);
        Tween::Kill(rt);
        SetAlpha(chainLabel, 1.0f);
        rt->SetLocalScale(0.5f);
        TweenExt::TweenScale(rt, 1.0f, 0.3f, Ease::OutBack);
        FadeOutLater(chainLabel, 1.1f, 0.3f);
    }
}

void GameScreen::ShowChainLost() {
    if (chainLabel == nullptr) return;
    chainLabel->text = Loc::Get("chain_lost");
    chainLabel->GetNode()->SetActive(true);
    Tween::Kill(chainLabel);
    SetAlpha(chainLabel, 0.85f);
    FadeOutLater(chainLabel, 0.8f, 0.4f);
}

void GameScreen::ShowPoints(int32_t points, Vec3 world) {
    if (points <= 0 || pointsLabel == nullptr) return;
    Node* rt = pointsLabel->GetNode();
    pointsLabel->text = Loc::Number(points);
    pointsLabel->text.insert(0, 1, '+');
    rt->SetActive(true);
    Tween::Kill(pointsLabel);
    Tween::Kill(rt);
    rt->SetWorldPosition(world);
    Vec2 p = rt->AnchoredPosition();
    // Points from an edge cell stay whole on screen.
    if (const Node* layer = rt->Parent()) {
        const float room = 0.5f * (layer->Size().x - rt->Size().x) - 12.0f;
        if (room > 0.0f) p.x = std::clamp(p.x, -room, room);
        rt->SetAnchoredPosition(p);
    }
    rt->SetLocalScale(0.6f);
    SetAlpha(pointsLabel, 1.0f);
    TweenExt::TweenScale(rt, 1.0f, 0.2f, Ease::OutBack);
    TweenExt::TweenPos(rt, p + Vec2{0.0f, 120.0f}, 0.8f, Ease::OutQuad);
    FadeOutLater(pointsLabel, 0.5f, 0.35f);
}

void GameScreen::CountScore() {
    const int32_t from = shownScore_;
    const int32_t to = session_->Score();
    shownScore_ = to;
    Tween::Kill(scoreLabel);
    Label* label = scoreLabel;
    Tween::To(scoreLabel, 0.4f, [label, from, to](float k) {
        const float t = std::clamp(k, 0.0f, 1.0f);
        const double value = std::nearbyint(from + static_cast<double>(t) * (to - from));
        label->text = Loc::Number(static_cast<int64_t>(value));
    });
    if (to - from >= 100) TweenExt::Punch(scoreLabel->GetNode(), 0.12f, 0.25f);
    // The record's best changes only when the game finishes; the label follows live.
    if (!IsLevel() && bestLabel != nullptr && to > SaveManager::Data()->bestScore) bestLabel->text = Loc::Number(to);
}

int GameScreen::GemIndexAt(const Core::Piece& p, int row, int col) {
    const auto cell = static_cast<size_t>(p.GemCell);
    return (row + p.Shape->Rows[cell]) * 8 + col + p.Shape->Cols[cell];
}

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
        if ((res.clear.placed & bit) != 0) {
            if (piece.HasGem() && index == GemIndexAt(piece, res.row, res.col)) gem = piece.GemKind;
        } else {
            gem = before.Gem[static_cast<size_t>(index)];
            ice = before.Ice[static_cast<size_t>(index)] != 0;
        }
        const int kind = GoalKind(gem, ice);
        if (kind > 0) Fly(board->CellWorld(index), kind, order++);
    }
}

void GameScreen::Fly(Vec3 from, int kind, int order) {
    Node* node = flyLayer->AddChild("Fly");
    Image* image = node->AddComponent<Image>();
    image->sprite = kind == GoalPanel::IceKind ? iceSprite : gemSprites[static_cast<size_t>(std::clamp(kind - 1, 0, 2))];
    image->raycastTarget = false;
    const float side = 0.8f * board->Cell();
    node->SetSizeDelta({side, side});
    node->SetWorldPosition(from);
    const Vec3 to = goals->ChipWorld(kind);
    const Vec3 d3 = to - from;
    const float d = std::sqrt(d3.x * d3.x + d3.y * d3.y);
    const float r = Random::Range(-1.0f, 1.0f);
    const Vec3 mid = (from + to) * 0.5f + Vec3{r * 0.15f * d, 0.15f * d, 0.0f};
    node->SetLocalScale(1.1f);
    GoalPanel* panel = goals;
    Tween::To(node, 0.55f,
              [node, from, mid, to](float k) {
                  const float t = std::clamp(k, 0.0f, 1.0f);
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
