#include "core/dealer.h"

#include <algorithm>

#include "core/shapes.h"

namespace Rimefold::Core {

namespace {

constexpr std::array<ShapeClass, ShapeClassCount> ClassOrder = {
    ShapeClass::Small, ShapeClass::Medium, ShapeClass::Large, ShapeClass::Huge};

constexpr int32_t DealtTones = 6;  // tone 6 is kept for frozen blocks

int32_t CountOf(std::span<const Shape* const> list) {
    return static_cast<int32_t>(list.size());
}

bool CompletesLine(uint64_t filled) {
    int32_t lines = 0;
    Board::ClearFull(filled, lines);
    return lines > 0;
}

// The fewest empty cells in any row and in any column of filled.
struct LineGaps {
    int32_t row = 8;
    int32_t col = 8;

    explicit LineGaps(uint64_t filled) {
        for (int32_t i = 0; i < Board::Size; ++i) {
            row = std::min(row, Bits::Count(Board::RowMask[i] & ~filled));
            col = std::min(col, Bits::Count(Board::ColMask[i] & ~filled));
        }
    }

    // A shape covers at most Width cells of a row and Height cells of a column, so it can
    // only complete a line whose gaps it can cover. Cuts the helper search short on open
    // boards, where nothing completes a line.
    bool Reachable(const Shape& s) const { return row <= s.Width || col <= s.Height; }
};

// True when some shape still to place can never fit. A shape that does not fit now needs a
// clear first, and only lines whose gaps the other shapes could cover can clear (a shape
// covers at most Width cells of a row and Height of a column); if the shape does not fit
// even with all those lines emptied, no order helps. This cuts the exhaustive search
// short on crowded boards.
bool SomeShapeNeverFits(uint64_t filled, std::span<const Shape* const> shapes, uint64_t used) {
    for (size_t i = 0; i < shapes.size(); ++i) {
        if ((used >> i & 1) != 0 || shapes[i] == nullptr) continue;
        if (Board::FitsAnywhere(filled, *shapes[i])) continue;
        int32_t rowReach = 0;
        int32_t colReach = 0;
        for (size_t j = 0; j < shapes.size(); ++j) {
            if (j == i || (used >> j & 1) != 0 || shapes[j] == nullptr) continue;
            rowReach += shapes[j]->Width;
            colReach += shapes[j]->Height;
        }
        uint64_t clearable = 0;
        for (int32_t line = 0; line < Board::Size; ++line) {
            if (Bits::Count(Board::RowMask[line] & ~filled) <= rowReach) clearable |= Board::RowMask[line];
            if (Bits::Count(Board::ColMask[line] & ~filled) <= colReach) clearable |= Board::ColMask[line];
        }
        if (!Board::FitsAnywhere(filled & ~clearable, *shapes[i])) return true;
    }
    return false;
}

}  // namespace

std::array<Piece, Dealer::TraySize> Dealer::Deal(const Board& board, const DealerSettings& st, Rng& rng,
                                                 float gemChance, uint32_t gemKinds) {
    const uint64_t filled = board.Filled;
    const bool fair = rng.Chance(st.fairChance);
    const bool help = rng.Chance(st.helpChance);

    std::array<const Shape*, TraySize> shapes{};
    bool found = false;
    for (int32_t attempt = 0; attempt < Attempts && !found; ++attempt) {
        for (const Shape*& shape : shapes) shape = PickShape(st, rng);
        if (help) {
            if (const Shape* helper = FindHelper(filled, st, rng)) shapes[rng.Next(TraySize)] = helper;
        }
        found = fair ? AllPlaceable(filled, shapes) : AnyFits(filled, shapes);
    }
    if (!found) {
        // The smallest shapes that still fit, so a deal never fails while a cell is free.
        for (const Shape*& shape : shapes) {
            if (const Shape* fitting = SmallestFitting(filled, rng)) shape = fitting;
        }
    }

    std::array<Piece, TraySize> tray;
    int32_t last = -1;
    for (int32_t slot = 0; slot < TraySize; ++slot) {
        int32_t tone = rng.Next(DealtTones);
        if (tone == last) tone = (last + 1 + rng.Next(DealtTones - 1)) % DealtTones;
        Piece piece(shapes[slot], static_cast<uint8_t>(tone));
        if (gemKinds != 0 && gemChance > 0.0f && rng.NextDouble() < gemChance) {
            const int32_t kind = PickKind(gemKinds, rng);
            if (kind > 0) {
                piece.GemCell = rng.Next(piece.Shape->Count);
                piece.GemKind = static_cast<uint8_t>(kind);
                piece.Tone = Board::GemTone(kind);
            }
        }
        tray[slot] = piece;
        last = tone;  // the drawn tone, not the gem's
    }
    return tray;
}

const Shape* Dealer::PickShape(const DealerSettings& st, Rng& rng) {
    ShapeClass cls = ShapeClass::Medium;
    const float total = st.small + st.medium + st.large + st.huge;
    if (!(total <= 0.0f)) {
        double r = rng.NextDouble() * total;
        for (const ShapeClass c : ClassOrder) {
            r -= st.Weight(c);
            if (r < 0.0) {
                cls = c;
                break;
            }
        }
    }
    const auto list = Shapes::OfClass(cls);
    if (list.size() < 2) return list.empty() ? nullptr : list.front();
    return list[static_cast<size_t>(rng.Next(CountOf(list)))];
}

bool Dealer::AnyFits(uint64_t filled, std::span<const Shape* const> shapes) {
    for (const Shape* shape : shapes) {
        if (shape != nullptr && Board::FitsAnywhere(filled, *shape)) return true;
    }
    return false;
}

bool Dealer::AllPlaceable(uint64_t filled, std::span<const Shape* const> shapes) {
    if (shapes.size() > 64) return false;
    int32_t left = 0;
    for (const Shape* shape : shapes) left += shape != nullptr ? 1 : 0;
    uint64_t used = 0;
    return Search(filled, shapes, used, left);
}

bool Dealer::Search(uint64_t filled, std::span<const Shape* const> shapes, uint64_t& used, int32_t left) {
    if (left == 0) return true;
    if (left >= 2 && SomeShapeNeverFits(filled, shapes, used)) return false;
    const auto count = shapes.size();
    for (size_t i = 0; i < count; ++i) {
        const Shape* shape = shapes[i];
        const uint64_t bit = uint64_t{1} << i;
        if ((used & bit) != 0 || shape == nullptr) continue;
        // A shape already tried at this depth would only repeat the same search.
        bool triedBefore = false;
        for (size_t j = 0; j < i && !triedBefore; ++j) {
            triedBefore = (used & (uint64_t{1} << j)) == 0 && shapes[j] == shape;
        }
        if (triedBefore) continue;

        const uint64_t positions = Board::FitPositions(filled, *shape);
        if (positions == 0) continue;
        if (left == 1) return true;
        used |= bit;
        for (uint64_t rest = positions; rest != 0; rest &= rest - 1) {
            int32_t lines = 0;
            const uint64_t next = Board::ClearFull(filled | shape->Mask << Bits::Lowest(rest), lines);
            if (Search(next, shapes, used, left - 1)) {
                used &= ~bit;
                return true;
            }
        }
        used &= ~bit;
    }
    return false;
}

int32_t Dealer::PickKind(uint32_t mask, Rng& rng) {
    std::array<int32_t, Board::GemKinds> kinds{};
    int32_t n = 0;
    for (int32_t kind = 1; kind <= Board::GemKinds; ++kind) {
        if ((mask & (1u << kind)) != 0) kinds[n++] = kind;
    }
    if (n == 0) return 0;
    return kinds[rng.Next(n)];
}

const Shape* Dealer::FindHelper(uint64_t filled, const DealerSettings& st, Rng& rng) {
    const auto all = Shapes::All();
    const int32_t count = CountOf(all);
    const int32_t start = rng.Next(count);
    const LineGaps gaps(filled);
    for (int32_t step = 0; step < count; ++step) {
        const Shape* shape = all[static_cast<size_t>((start + step) % count)];
        if (st.Weight(shape->Class) <= 0.0f || !gaps.Reachable(*shape)) continue;
        for (uint64_t rest = Board::FitPositions(filled, *shape); rest != 0; rest &= rest - 1) {
            if (CompletesLine(filled | shape->Mask << Bits::Lowest(rest))) return shape;
        }
    }
    return nullptr;
}

const Shape* Dealer::SmallestFitting(uint64_t filled, Rng& rng) {
    for (const ShapeClass cls : ClassOrder) {
        const auto list = Shapes::OfClass(cls);
        const int32_t count = CountOf(list);
        if (count == 0) continue;
        const int32_t start = rng.Next(count);
        for (int32_t step = 0; step < count; ++step) {
            const Shape* shape = list[static_cast<size_t>((start + step) % count)];
            if (Board::FitsAnywhere(filled, *shape)) return shape;
        }
    }
    return nullptr;
}

}  // namespace Rimefold::Core
