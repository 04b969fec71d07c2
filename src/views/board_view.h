// BoardView: draws the 8 x 8 board of a Core::Board as a grid of UI images and
// plays every board animation: the pop of a dropped piece, the staggered
// shatter of full lines (with ice cracking), the Pick booster's removal, the
// thaw, a shake of the whole board and the breathing highlight of all blocks.
// While a piece is dragged it previews the landing cells (a half-transparent
// ghost) and the lines that would clear (a pulsing glow, their blocks shown in
// the dragged piece's tone). It reports taps on cells.
//
// It never changes the model: the game screen passes it the board before and
// after each move. Expected order for one move: HidePreview and Render with the
// board after the move, PlayDrop with the placed cells that stayed, then, if a
// line cleared, PlayClear (and perhaps Shake). Effects are separate pooled
// images that cover the cells until their own animation ends, so rendering the
// new board first is right.
//
// Lives on the board's own rectangle (the one that shakes); `grid` is a square
// child whose width sets the cell size. Block pictures come from the selected
// skin on every draw.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/clear_info.h"
#include "core/piece.h"
#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "platform/event.h"
#include "ui/ease.h"

namespace Rimefold {

class Image;
class Node;
class UIBurst;
struct Sprite;

// A cell on the board grid; either may lie outside 0..7.
struct GridCell {
    int row = 0;
    int col = 0;
    friend constexpr bool operator==(GridCell, GridCell) = default;
};

class BoardView : public Behaviour {
public:
    static constexpr int N = 8;
    // Tints of the clearing particles, one per block tone 0 to 6.
    static constexpr std::array<Color, 7> ToneColors = {
        Color::FromRgb8(236, 77, 116), Color::FromRgb8(245, 147, 56), Color::FromRgb8(245, 196, 49),
        Color::FromRgb8(47, 199, 162), Color::FromRgb8(62, 126, 242), Color::FromRgb8(142, 93, 243),
        Color::FromRgb8(140, 205, 240),
    };

    // Scene settings, set before the first frame (or before Render).
    Node* grid = nullptr;     // square, child of this node; its width sets the cell size
    Node* fxLayer = nullptr;  // optional; must share the grid's centre and scale. Null: effects go into grid
    const Sprite* cellSprite = nullptr;
    const Sprite* glowSprite = nullptr;
    std::array<const Sprite*, 3> gemSprites{};  // gem kinds 1 to 3
    const Sprite* iceSprite = nullptr;
    const Sprite* thickIceSprite = nullptr;
    const Sprite* cracksSprite = nullptr;
    UIBurst* burst = nullptr;  // optional: without it no particles
    const Sprite* flakeSprite = nullptr;
    const Sprite* bloomSprite = nullptr;
    const Sprite* shardSprite = nullptr;

    Event<int> CellTapped;  // the tapped cell index, row * 8 + col

    Node* Grid() const { return grid; }
    // The grid's current width / 8.
    float Cell() const;

    // Positions and sizes every cell image for the current grid size; does
    // nothing before building or when the cell size has not changed.
    void Relayout();
    // Centre of a cell in the grid's local space.
    Vec2 CellPos(int index) const;
    Vec3 CellWorld(int index) const;
    // The cell under a grid-local point, halves going to the even neighbour; not clamped.
    GridCell NearestCell(Vec2 local) const;

    // Blocks, gems and ice of `b`; ghosts and glows are left alone. Builds on first use.
    void Render(const Core::Board& b);
    // Ghost of `p` at top-left (row, col) and glow of the lines it would complete;
    // a piece without shape or a place where it does not fit clears the preview.
    void ShowPreview(const Core::Board& b, const Core::Piece& p, int row, int col);
    void HidePreview(const Core::Board& b);

    void PlayDrop(uint64_t placed);
    // Animates the clear of one move: `before` is the board before it, `piece`
    // was dropped with its top-left at (row, col), `info` what the move swept.
    void PlayClear(const Core::Board& before, const Core::Piece& piece, int row, int col, const Core::ClearInfo& info);
    void PlayPick(const Core::Board& before, int index);
    void PlayThaw(const Core::Board& before, uint64_t removed);
    // Strength in UI units; the board returns to its resting place after 0.35 s.
    void Shake(float strength);
    void HighlightFilled(const Core::Board& b, bool on);

    // Inspection, for tests and tools.
    bool Built() const { return built_; }
    uint64_t PreviewMask() const { return previewMask_; }
    uint64_t GlowMask() const { return glowMask_; }
    Image* BlockAt(int index) const { return blocks_[index]; }
    Image* GhostAt(int index) const { return ghosts_[index]; }
    Image* GlowAt(int index) const { return glows_[index]; }
    Image* IceAt(int index) const { return ices_[index]; }
    Image* GemAt(int index) const { return gems_[index]; }
    Image* SlotAt(int index) const { return slots_[index]; }
    // Effect images currently on screen (not in the pool).
    int ActiveEffectCount() const { return static_cast<int>(fxMade_ - fxPool_.size()); }

    bool Handles(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnRectSizeChanged() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void Build();
    Image* Make(const char* prefix, int index, const Sprite* s);
    Image* Fx(const Sprite* s, Vec2 pos, float size);
    void Release(Image* img);
    void ShakeTo(Vec2 offset);
    void PlayClearCell(int index, float delay, const Core::Board& before, const Core::Piece& piece,
                       const Core::ClearInfo& info);
    void ScaleBetween(Node* rt, float from, float to, float duration, Ease ease, float delay);
    // Fades from `from` to 0 after `delay`, then releases the image.
    void FadeOut(Image* img, float from, float duration, float delay);
    void Particles(Vec3 world, const Sprite* s, Color color, int count, float speed, float sizeMin, float sizeMax);
    const Sprite* GemSprite(int kind) const;

    std::array<Image*, 64> slots_{};
    std::array<Image*, 64> ghosts_{};
    std::array<Image*, 64> blocks_{};
    std::array<Image*, 64> ices_{};
    std::array<Image*, 64> gems_{};
    std::array<Image*, 64> glows_{};
    std::vector<Image*> fxPool_;
    size_t fxMade_ = 0;
    float laidOutCell_ = -1.0f;
    bool built_ = false;
    uint64_t previewMask_ = 0;
    uint64_t glowMask_ = 0;
    Vec2 shakeHome_;
    Vec2 shakeOffset_;
};

}  // namespace Rimefold
