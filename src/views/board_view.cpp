/*
 * Draws an 8 by 8 board as six layers of images on `grid`, made once by Build and afterwards
 * shown, hidden, resized and recoloured. Render paints a board state; ShowPreview lays ghosts and
 * glows over it, and HidePreview renders again to undo them, with two masks remembering what is
 * previewed. The clear, pick and thaw effects animate pooled copies from Fx, which Release takes
 * back, so they need the board as it was before the move. In masks and arrays alike, index i is
 * row i / 8, column i % 8.
 */
#include "views/board_view.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/frame_requests.h"
#include "ui/accessibility.h"
#include "ui/sfx.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/time.h"
#include "ui/tween.h"
#include "ui/tween_ext.h"
#include "ui/ui_feedback.h"
#include "views/block_sprite.h"
#include "views/ui_burst.h"

namespace Rimefold {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float GhostAlpha = 0.5f;
constexpr float GlowAlpha = 0.55f;
constexpr float GlowScale = 1.15f;
constexpr float GemScale = 0.86f;
constexpr float ClearSpreadSeconds = 0.28f;
constexpr float ParticleGravity = -900.0f;

bool Has(uint64_t mask, int index) { return ((mask >> index) & 1u) != 0; }

Color Lighten(Color c, float w) {
    return {c.r + (1.0f - c.r) * w, c.g + (1.0f - c.g) * w, c.b + (1.0f - c.b) * w, c.a};
}

void Show(Image* img, bool on) { img->GetNode()->SetActive(on); }

}  // namespace

float BoardView::Cell() const { return grid != nullptr ? grid->Size().x * 0.125f : 0.0f; }

Vec2 BoardView::CellPos(int index) const {
    const float c = Cell();
    const int row = index / N;
    const int col = index % N;
    // The origin is the grid's centre and y grows upwards, so row 0 is at the top: with cells of
    // 80, index 0 is at (-280, 280) and index 9 at (-200, 200).
    return {(static_cast<float>(col) - 3.5f) * c, (3.5f - static_cast<float>(row)) * c};
}

Vec3 BoardView::CellWorld(int index) const { return grid->LocalToWorld(CellPos(index)); }

// The inverse of CellPos, not clamped to the board, so callers must check the range. With cells of
// 80, (-250, 190) gives column 0.375 and row 1.125, rounded to 0 and 1. A zero cell size would
// divide by zero and returns {-1, -1} instead.
GridCell BoardView::NearestCell(Vec2 local) const {
    const float c = Cell();
    if (c <= 0.0f) return {-1, -1};
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    return {static_cast<int>(std::nearbyint(3.5f - local.y / c)), static_cast<int>(std::nearbyint(local.x / c + 3.5f))};
}

Image* BoardView::Make(const char* prefix, int index, const Sprite* s) {
    Node* node = grid->AddChild(prefix + std::to_string(index));
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Image* img = node->AddComponent<Image>();
    img->sprite = s;
    img->raycastTarget = false;
    return img;
}

// Builds once, and is called again by Render and ShowPreview because the grid may still be missing
// in OnCreate.
void BoardView::Build() {
    if (built_ || grid == nullptr) return;
    // Made layer by layer, so the drawing order is all backgrounds, then ghosts,
    // blocks, ice, gems, and the glows on top.
    for (int i = 0; i < 64; ++i) slots_[i] = Make("Cell", i, cellSprite);
    for (int i = 0; i < 64; ++i) ghosts_[i] = Make("Ghost", i, nullptr);
    for (int i = 0; i < 64; ++i) blocks_[i] = Make("Block", i, nullptr);
    for (int i = 0; i < 64; ++i) ices_[i] = Make("Ice", i, nullptr);
    for (int i = 0; i < 64; ++i) gems_[i] = Make("Gem", i, nullptr);
    for (int i = 0; i < 64; ++i) glows_[i] = Make("Glow", i, glowSprite);
    for (int i = 0; i < 64; ++i) {
        for (Image* img : {ghosts_[i], blocks_[i], ices_[i], gems_[i], glows_[i]}) Show(img, false);
    }
    built_ = true;
    Relayout();
}

void BoardView::Relayout() {
    if (!built_) return;
    const float c = Cell();
    // Spares the layout of 384 nodes when the cell size is unchanged. The tolerance is relative,
    // 0.00008 for a cell of 80, with a tiny floor for sizes near zero; a negative `laidOutCell_`
    // forces a layout.
    const float tolerance = std::max(std::abs(c) * 1e-6f, 8.0f * std::numeric_limits<float>::denorm_min());
    if (laidOutCell_ >= 0.0f && std::abs(c - laidOutCell_) <= tolerance) return;
    laidOutCell_ = c;
    for (int i = 0; i < 64; ++i) {
        const Vec2 at = CellPos(i);
        for (Image* img : {slots_[i], ghosts_[i], blocks_[i], ices_[i], gems_[i]}) {
            img->GetNode()->SetAnchoredPosition(at);
            img->GetNode()->SetSizeDelta({c, c});
        }
        glows_[i]->GetNode()->SetAnchoredPosition(at);
        glows_[i]->GetNode()->SetSizeDelta({GlowScale * c, GlowScale * c});
        gems_[i]->GetNode()->SetSizeDelta({GemScale * c, GemScale * c});
    }
}

// Kinds count from 1, as 0 means no gem: kind 1 takes the first sprite, and kinds past the end
// take the last.
const Sprite* BoardView::GemSprite(int kind) const {
    return gemSprites[static_cast<size_t>(std::clamp(kind - 1, 0, static_cast<int>(gemSprites.size()) - 1))];
}

void BoardView::Render(const Core::Board& b) {
    Build();
    if (!built_) return;
    for (int i = 0; i < 64; ++i) {
        const bool filled = b.IsFilled(i);
        Image* block = blocks_[i];
        Show(block, filled);
        if (filled) {
            block->sprite = BlockSprite(b.Tone[i]);
            block->color = White;
            // Ends a drop or highlight tween on this block, which would otherwise go on scaling it
            // after the reset.
            Tween::Kill(block->GetNode());
            block->GetNode()->SetLocalScale(1.0f);
        }
        const int gem = b.Gem[i];
        Show(gems_[i], filled && gem != 0);
        if (filled && gem != 0) gems_[i]->sprite = GemSprite(gem);
        const int ice = b.Ice[i];
        Show(ices_[i], filled && ice != 0);
        if (filled && ice != 0) ices_[i]->sprite = ice >= 2 ? thickIceSprite : iceSprite;
    }
}

void BoardView::ShowPreview(const Core::Board& b, const Core::Piece& p, int row, int col) {
    Build();
    if (!built_) return;
    uint64_t preview = 0;
    uint64_t glow = 0;
    if (p.Shape != nullptr && b.CanPlace(*p.Shape, row, col)) {
        preview = p.Shape->At(row, col);
        // A line glows when the piece would complete it: with cells 0 to 5 filled and the piece on
        // 6 and 7, row 0 holds its whole mask, so all eight cells glow and the six blocks take the
        // piece's picture.
        const uint64_t after = preview | b.Filled;
        for (int r = 0; r < N; ++r) {
            if ((after & Core::Board::RowMask[r]) == Core::Board::RowMask[r]) glow |= Core::Board::RowMask[r];
        }
        for (int c = 0; c < N; ++c) {
            if ((after & Core::Board::ColMask[c]) == Core::Board::ColMask[c]) glow |= Core::Board::ColMask[c];
        }
    }
    if (preview == previewMask_ && glow == glowMask_) return;
    previewMask_ = preview;
    glowMask_ = glow;
    const Sprite* pieceBlock = preview != 0 ? BlockSprite(p.Tone) : nullptr;
    for (int i = 0; i < 64; ++i) {
        const bool ghost = Has(preview, i);
        Show(ghosts_[i], ghost);
        if (ghost) {
            ghosts_[i]->sprite = pieceBlock;
            ghosts_[i]->color = White.WithAlpha(GhostAlpha);
        }
        const bool glowing = Has(glow, i);
        Show(glows_[i], glowing);
        if (glowing) glows_[i]->color = White.WithAlpha(GlowAlpha);
        if (b.IsFilled(i)) blocks_[i]->sprite = glowing ? pieceBlock : BlockSprite(b.Tone[i]);
    }
}

void BoardView::HidePreview(const Core::Board& b) {
    // Without a preview there is nothing to undo, and Render would cut short running block tweens.
    if (previewMask_ == 0 && glowMask_ == 0) return;
    previewMask_ = 0;
    glowMask_ = 0;
    for (int i = 0; i < 64; ++i) {
        Show(ghosts_[i], false);
        Show(glows_[i], false);
    }
    Render(b);
}

void BoardView::OnUpdate() {
    if (glowMask_ == 0) return;
    FrameRequests::Continue();
    // Swings between 0.15 and 0.65 about every 0.7 seconds.
    const float alpha = 0.4f + 0.25f * std::sin(9.0f * static_cast<float>(Time::UnscaledTimeSinceStart()));
    for (Image* glow : glows_) {
        if (glow->GetNode()->ActiveSelf()) glow->color.a = alpha;
    }
}

// Call after Render, which shows the placed blocks; hidden ones are skipped here, and a later
// Render would stop the bounce.
void BoardView::PlayDrop(uint64_t placed) {
    if (!built_) return;
    for (int i = 0; i < 64; ++i) {
        if (!Has(placed, i) || !blocks_[i]->GetNode()->ActiveSelf()) continue;
        Node* rt = blocks_[i]->GetNode();
        Tween::Kill(rt);
        rt->SetLocalScale(1.12f);
        TweenExt::TweenScale(rt, 1.0f, 0.22f, Ease::OutBack);
    }
}

Image* BoardView::Fx(const Sprite* s, Vec2 pos, float size) {
    Image* img = nullptr;
    if (!fxPool_.empty()) {
        img = fxPool_.back();
        fxPool_.pop_back();
    } else {
        Node* node = (fxLayer != nullptr ? fxLayer : grid)->AddChild("Fx");
        img = node->AddComponent<Image>();
        img->raycastTarget = false;
        ++fxMade_;
    }
    Node* node = img->GetNode();
    node->SetActive(true);
    img->sprite = s;
    // A reused image may come back transparent, shrunken or turned from its last effect, so these
    // properties are set again.
    img->color = White;
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetWorldPosition(grid->LocalToWorld(pos));
    node->SetSizeDelta({size, size});
    node->SetLocalScale(1.0f);
    node->SetRotation(0.0f);
    // The newest image draws on top, which puts ice over the block made just before it.
    node->SetAsLastSibling();
    return img;
}

// Kills by both targets, since fades run on the image and scales on its node; a survivor would
// animate the image in its next use. Release an image once only: a second entry in the pool would
// give it to two effects.
void BoardView::Release(Image* img) {
    if (img == nullptr) return;
    Tween::Kill(img);
    Tween::Kill(img->GetNode());
    img->GetNode()->SetActive(false);
    fxPool_.push_back(img);
}

void BoardView::Particles(Vec3 world, const Sprite* s, Color color, int count, float speed, float sizeMin,
                          float sizeMax) {
    if (burst == nullptr) return;
    burst->Burst(world, s, color, count, speed, sizeMin, sizeMax, ParticleGravity);
}

// The drop position is implied by info.placed; it stays in the signature for callers' symmetry.
void BoardView::PlayClear(const Core::Board& before, const Core::Piece& piece, int /*row*/, int /*col*/,
                          const Core::ClearInfo& info) {
    if (info.swept == 0 || !built_) return;
    Vec2 centre;
    const int placedCount = std::popcount(info.placed);
    if (placedCount > 0) {
        for (int i = 0; i < 64; ++i) {
            if (Has(info.placed, i)) centre += CellPos(i);
        }
        centre = centre / static_cast<float>(placedCount);
    }
    const float c = Cell();
    for (int i = 0; i < 64; ++i) {
        if (!Has(info.swept, i)) continue;
        // The wave starts at the middle of the placed cells and runs outwards: a cell 4 cells away
        // waits 4 / 8 * 0.28 = 0.14 seconds.
        const float delay = (CellPos(i) - centre).Length() / (8.0f * c) * ClearSpreadSeconds;
        PlayClearCell(i, delay, before, piece, info);
    }
}

// Every tween of a cell is made here, up front, with its delay: the frames of
// the animation then only step tweens and particles and allocate nothing.
void BoardView::PlayClearCell(int index, float delay, const Core::Board& before, const Core::Piece& piece,
                              const Core::ClearInfo& info) {
    const float c = Cell();
    const Vec2 at = CellPos(index);
    // A cracked cell plays no block removal, just an overlay: transparent until the delay ends,
    // then at full alpha for 0.15 seconds before it fades.
    if (Has(info.cracked, index)) {
        Image* crack = Fx(cracksSprite, at, c);
        crack->color.a = 0.0f;
        Tween::Delay(crack, delay, [crack] {
            UIFeedback::Play(Sfx::Crack, Random::Range(0.95f, 1.1f), 0.7f);
            crack->color.a = 1.0f;
        });
        FadeOut(crack, 1.0f, 0.45f, delay + 0.15f);
        return;
    }
    if (!Has(info.removed, index)) return;

    const bool placed = Has(info.placed, index);
    // Cells of the piece are not in `before` yet, so their tone comes from the piece and they
    // count as free of ice.
    const int tone = placed ? piece.Tone : before.Tone[index];
    const bool frozen = !placed && before.Ice[index] != 0;
    Image* block = Fx(BlockSprite(tone), at, c);
    Image* ice = frozen ? Fx(iceSprite, at, c) : nullptr;
    Node* rt = block->GetNode();
    ScaleBetween(rt, 1.0f, 1.25f, 0.12f, Ease::OutQuad, delay);
    // Starts when the swell ends: with a delay of 0.14 the block grows until 0.26, then shrinks
    // and fades until 0.46, when FadeOut releases it.
    ScaleBetween(rt, 1.25f, 0.2f, 0.2f, Ease::InQuad, delay + 0.12f);
    FadeOut(block, 1.0f, 0.2f, delay + 0.12f);
    if (ice != nullptr) FadeOut(ice, 1.0f, 0.15f, delay);

    const Color tint = ToneColors[static_cast<size_t>(std::min(tone, 6))];
    // Captures copies of the values, since `before` and `piece` may be gone when the delay ends.
    Tween::Delay(rt, delay, [this, index, c, frozen, tint] {
        const Vec3 world = CellWorld(index);
        if (frozen) {
            UIFeedback::Play(Sfx::Shatter, Random::Range(0.95f, 1.08f), 0.8f);
            Particles(world, shardSprite, White, 5, 380.0f, 0.22f * c, 0.42f * c);
        } else {
            const Sprite* chip = index % 3 == 0 ? bloomSprite : flakeSprite;
            Particles(world, chip, Lighten(tint, 0.55f), 2, 380.0f, 0.22f * c, 0.42f * c);
        }
    });
}

// Takes `from` explicitly because chained tweens are made up front, when the node does not yet
// have the scale the later one starts from.
void BoardView::ScaleBetween(Node* rt, float from, float to, float duration, Ease ease, float delay) {
    Tween::To(rt, duration, [rt, from, to](float k) { rt->SetLocalScale(from + (to - from) * k); })
        .SetEase(ease)
        .SetDelay(delay);
}

// Completion returns the image to the pool, so callers must neither release it themselves nor use
// it after the fade.
void BoardView::FadeOut(Image* img, float from, float duration, float delay) {
    Tween::To(img, duration, [img, from](float k) { img->color.a = from * (1.0f - k); })
        .SetEase(Ease::OutQuad)
        .SetDelay(delay)
        .OnComplete([this, img] { Release(img); });
}

void BoardView::PlayPick(const Core::Board& before, int index) {
    if (!built_ || index < 0 || index >= 64) return;
    const float c = Cell();
    Image* copy = Fx(BlockSprite(before.Tone[index]), CellPos(index), c);
    Node* rt = copy->GetNode();
    TweenExt::TweenRotation(rt, 25.0f, 0.3f, Ease::OutQuad);
    TweenExt::TweenScale(rt, 0.1f, 0.3f, Ease::InBack);
    TweenExt::TweenAlpha(copy, 0.0f, 0.3f, Ease::OutQuad).OnComplete([this, copy] { Release(copy); });
    Particles(CellWorld(index), shardSprite, White, 8, 520.0f, 0.2f * c, 0.4f * c);
}

void BoardView::PlayThaw(const Core::Board& before, uint64_t removed) {
    if (!built_) return;
    const float c = Cell();
    for (int i = 0; i < 64; ++i) {
        if (!Has(removed, i)) continue;
        const Vec2 at = CellPos(i);
        // Columns leave from left to right, column 7 after 0.21 seconds; the flakes below do not
        // wait.
        const float delay = static_cast<float>(i % N) * 0.03f;
        Image* copy = Fx(BlockSprite(before.Tone[i]), at, c);
        TweenExt::TweenLocalPos(copy->GetNode(), Vec3{at.x, at.y + 0.6f * c, 0.0f}, 0.4f, Ease::OutQuad)
            .SetDelay(delay);
        TweenExt::TweenAlpha(copy, 0.0f, 0.4f, Ease::OutQuad).SetDelay(delay).OnComplete([this, copy] {
            Release(copy);
        });
        if (i % 2 == 0) Particles(CellWorld(i), flakeSprite, White, 2, 300.0f, 0.2f * c, 0.35f * c);
    }
}

void BoardView::ShakeTo(Vec2 offset) {
    Node* rt = GetNode();
    // Anything else that moved the board (a new layout) sets the new resting place.
    if ((rt->AnchoredPosition() - (shakeHome_ + shakeOffset_)).SquaredLength() > 0.25f) {
        // More than half a unit (0.25 squared) from where the last shake step put the board means
        // that something else moved it.
        shakeHome_ = rt->AnchoredPosition();
    }
    shakeOffset_ = offset;
    rt->SetAnchoredPosition(shakeHome_ + offset);
}

void BoardView::Shake(float strength) {
    if (Accessibility::ReducedMotion()) return;
    Node* rt = GetNode();
    Tween::Kill(rt);
    // A shake cut off midway leaves an offset; taking the displaced position as home would let the
    // board drift with each interruption.
    if (shakeOffset_ == Vec2{}) shakeHome_ = rt->AnchoredPosition();
    Tween::To(rt, 0.35f, [this, strength](float k) {
        const float fall = (1.0f - k) * strength;
        ShakeTo({fall * std::sin(60.0f * k), fall * std::cos(47.0f * k) * 0.6f});
    })
        .SetEase(Ease::Linear)
        .OnComplete([this] { ShakeTo({}); });
}

void BoardView::HighlightFilled(const Core::Board& b, bool on) {
    if (!built_) return;
    for (int i = 0; i < 64; ++i) {
        Node* rt = blocks_[i]->GetNode();
        Tween::Kill(rt);
        rt->SetLocalScale(1.0f);
        if (!on || !b.IsFilled(i)) continue;
        Tween::To(rt, 0.8f, [rt](float k) {
            // Dips from 1 to 0.94 halfway and back to 1, so the endless loop has no jump; it runs
            // until this method, PlayDrop or Render kills it.
            rt->SetLocalScale(1.0f + 0.06f * std::sin(-std::numbers::pi_v<float> * k));
        })
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }
}

void BoardView::OnCreate() { Build(); }

void BoardView::OnRectSizeChanged() { Relayout(); }

void BoardView::OnPointerClick(const PointerEvent& e) {
    if (CellTapped.HandlerCount() == 0 || grid == nullptr) return;
    const std::optional<Vec2> local = grid->ScreenToLocal(e.position);
    if (!local) return;
    const GridCell cell = NearestCell(*local);
    // NearestCell does not clamp, so taps beyond the edge cells are dropped here.
    if (cell.row < 0 || cell.row >= N || cell.col < 0 || cell.col >= N) return;
    CellTapped.Raise(cell.row * N + cell.col);
}

}  // namespace Rimefold
