#include "core/dealer.h"

#include <algorithm>

#include "core/shapes.h"

namespace Rimefold::Core {

namespace {

constexpr std::array<ShapeClass, ShapeClassCount> ClassOrder = {ShapeClass::Small, ShapeClass::Medium,
                                                                ShapeClass::Large, ShapeClass::Huge};

constexpr int32_t DealtTones = 6;  // tone 6 is kept for frozen blocks

int32_t CountOf(std::span<const Shape* const> list) {
    return static_cast<int32_t>(list.size());
}

bool CompletesLine(uint64_t filled) {
    int32_t lines = 0;
    Board::ClearFull(filled, lines);
    return lines > 0;
}

// Empty cells of every row and column: byte r of rows counts row r, byte c of cols column c.
struct LineGapCounts {
    uint64_t rows = 0;
    uint64_t cols = 0;

    explicit LineGapCounts(uint64_t filled) {
        const uint64_t empty = ~filled;
        uint64_t x = empty - ((empty >> 1) & 0x5555555555555555ULL);
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        rows = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        for (int32_t c = 0; c < Board::Size; ++c) {
            const uint64_t count = ((empty >> c) & 0x0101010101010101ULL) * 0x0101010101010101ULL >> 56;
            cols |= count << (8 * c);
        }
    }

    static int32_t Fewest(uint64_t counts) {
        int32_t fewest = Board::Size;
        for (int32_t i = 0; i < Board::Size; ++i)
            fewest = std::min(fewest, static_cast<int32_t>(counts >> (8 * i) & 0xFF));
        return fewest;
    }

    // Every row with at most rowGaps empty cells and every column with at most colGaps.
    uint64_t LinesWithin(int32_t rowGaps, int32_t colGaps) const {
        uint64_t lines = 0;
        for (int32_t i = 0; i < Board::Size; ++i) {
            if (static_cast<int32_t>(rows >> (8 * i) & 0xFF) <= rowGaps) lines |= Board::RowMask[i];
            if (static_cast<int32_t>(cols >> (8 * i) & 0xFF) <= colGaps) lines |= Board::ColMask[i];
        }
        return lines;
    }
};

// True when a shape that does not fit now can never fit. It needs a clear first, and only
// lines whose gaps the other shapes could cover can clear (a shape covers at most Width
// cells of a row and Height of a column); if the shape does not fit even with all those
// lines emptied, no order helps. rowReach and colReach sum Width and Height over every
// shape still to place, the blocked one included.
bool BlockedShapeNeverFits(uint64_t filled, const Shape& blocked, int32_t rowReach, int32_t colReach) {
    const LineGapCounts gaps(filled);
    const uint64_t clearable = gaps.LinesWithin(rowReach - blocked.Width, colReach - blocked.Height);
    return !Board::FitsAnywhere(filled & ~clearable, blocked);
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
    const size_t count = shapes.size();
    std::array<uint64_t, 64> fits;  // set for every entry still to place
    uint64_t pending = 0;
    uint64_t blocked = 0;
    int32_t rowReach = 0;
    int32_t colReach = 0;
    for (size_t i = 0; i < count; ++i) {
        if ((used >> i & 1) != 0 || shapes[i] == nullptr) continue;
        pending |= uint64_t{1} << i;
        fits[i] = Board::FitPositions(filled, *shapes[i]);
        if (fits[i] == 0) blocked |= uint64_t{1} << i;
        rowReach += shapes[i]->Width;
        colReach += shapes[i]->Height;
    }
    if (left == 1) return blocked == 0;
    // Prunes that change no answer: with nothing placeable there is no first move, and a
    // shape that can never fit sinks every order.
    if (blocked == pending) return false;
    for (uint64_t rest = blocked; rest != 0; rest &= rest - 1) {
        if (BlockedShapeNeverFits(filled, *shapes[static_cast<size_t>(Bits::Lowest(rest))], rowReach,
                                  colReach))
            return false;
    }

    for (size_t i = 0; i < count; ++i) {
        const Shape* shape = shapes[i];
        const uint64_t bit = uint64_t{1} << i;
        if ((used & bit) != 0 || shape == nullptr || fits[i] == 0) continue;
        // A shape already tried at this depth would only repeat the same search.
        bool triedBefore = false;
        for (size_t j = 0; j < i && !triedBefore; ++j) {
            triedBefore = (used & (uint64_t{1} << j)) == 0 && shapes[j] == shape;
        }
        if (triedBefore) continue;

        used |= bit;
        for (uint64_t rest = fits[i]; rest != 0; rest &= rest - 1) {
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
    // A shape covers at most Width cells of a row and Height of a column, so it can only
    // complete a line whose gaps it can cover; on open boards nothing needs searching.
    const LineGapCounts gaps(filled);
    const int32_t fewestInRow = LineGapCounts::Fewest(gaps.rows);
    const int32_t fewestInCol = LineGapCounts::Fewest(gaps.cols);
    for (int32_t step = 0; step < count; ++step) {
        const Shape* shape = all[static_cast<size_t>((start + step) % count)];
        if (st.Weight(shape->Class) <= 0.0f) continue;
        if (fewestInRow > shape->Width && fewestInCol > shape->Height) continue;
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
