/*
 * Tests the 8 by 8 board at two levels: whole boards that carry tones, gems and ice, and bare
 * 64-bit masks that record only which cells are filled. Most board tests load a layout string,
 * place a piece and compare the returned clear report with the board left behind. The mask tests
 * pin down known counts, then compare the fast operations with slow cell-by-cell versions on
 * random boards. Both levels share one numbering, in which cell row * 8 + column is the bit of
 * that number.
 */
#include "core/board.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/bits.h"
#include "core/shapes.h"

namespace Rimefold::Core {
namespace {

// The result is dereferenced unchecked, so the id must be one the shape table knows.
const Shape& ShapeNamed(const char* id) {
    return *Shapes::Get(id);
}

uint64_t Bit(int32_t row, int32_t col) {
    // Row 7, column 7 becomes bit 63. The one must be 64 bits wide, because shifting a plain int
    // that far is undefined.
    return uint64_t{1} << (row * 8 + col);
}

TEST(BitsTest, CountsAndLowest) {
    EXPECT_EQ(Bits::Count(uint32_t{0}), 0);
    EXPECT_EQ(Bits::Count(uint32_t{0x80000001}), 2);
    EXPECT_EQ(Bits::Count(~uint64_t{0}), 64);
    // With no bit set the answer is 64, one past the last valid index, so it cannot be mistaken
    // for a cell.
    EXPECT_EQ(Bits::Lowest(0), 64);
    EXPECT_EQ(Bits::Lowest(uint64_t{1} << 63), 63);
    EXPECT_EQ(Bits::Lowest(0b101000), 3);
}

TEST(BoardTest, NewBoardIsEmpty) {
    const Board board;
    EXPECT_TRUE(board.IsEmpty());
    EXPECT_EQ(board.FreeCount(), 64);
    EXPECT_EQ(board.IceLeft(), 0);
    EXPECT_EQ(board.ToLayout(), std::string(64, '.'));
    // Indices just outside the board read as not filled instead of reaching past the mask.
    EXPECT_FALSE(board.IsFilled(-1));
    EXPECT_FALSE(board.IsFilled(64));
}

TEST(BoardTest, LineMaskTables) {
    EXPECT_EQ(Board::RowMask[0], 0xFFULL);
    EXPECT_EQ(Board::RowMask[7], 0xFF00000000000000ULL);
    // A column has one bit in each byte, eight apart, while a row is one whole byte.
    EXPECT_EQ(Board::ColMask[0], 0x0101010101010101ULL);
    EXPECT_EQ(Board::ColMask[7], 0x8080808080808080ULL);
}

TEST(BoardTest, CanPlaceRefusesEveryPositionOffTheBoard) {
    const Board empty;
    const Shape& slab = ShapeNamed("slab-0");  // 3 wide, 2 high
    struct Case {
        int32_t row;
        int32_t col;
        bool fits;
    };
    // A shape 3 wide and 2 high last fits at row 6, column 5. The huge positions would overflow if
    // the shape's size were added before the range check.
    const Case cases[] = {{0, 0, true},   {6, 5, true},   {-1, 0, false}, {0, -1, false},
                          {7, 0, false},  {0, 6, false},  {6, 6, false},  {100, 0, false},
                          {0, 2147483647, false}, {-2147483647, 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(empty.CanPlace(slab, c.row, c.col), c.fits) << c.row << "," << c.col;
    }

    Board board;
    board.Load(std::string(9, '.') + "1");  // a block at row 1, column 1
    // At the origin the slab covers row 1, column 1 and collides; two columns further right it
    // passes the block.
    EXPECT_FALSE(board.CanPlace(slab, 0, 0));
    EXPECT_TRUE(board.CanPlace(slab, 0, 2));
    EXPECT_FALSE(board.CanPlace(ShapeNamed("dot-0"), 1, 1));
}

TEST(BoardTest, PlaceWritesTonesAndTheGemOnItsCell) {
    Board board;
    Piece piece(Shapes::Get("ell-0"), 3);
    // The gem cell is an index into the shape's cells. Cell 3 of this shape lies two down and one
    // right, so placing at (4, 5) puts the gem at (6, 6).
    piece.GemCell = 3;
    piece.GemKind = 2;
    const ClearInfo info = board.Place(piece, 4, 5);
    const uint64_t expected = Bit(4, 5) | Bit(5, 5) | Bit(6, 5) | Bit(6, 6);
    EXPECT_EQ(info.placed, expected);
    EXPECT_EQ(board.Filled, expected);
    EXPECT_EQ(info.Lines(), 0);
    EXPECT_EQ(info.swept, 0u);
    for (int32_t index : {4 * 8 + 5, 5 * 8 + 5, 6 * 8 + 5, 6 * 8 + 6}) {
        EXPECT_EQ(board.Tone[index], 3);
        EXPECT_EQ(board.Ice[index], 0);
    }
    EXPECT_EQ(board.Gem[6 * 8 + 6], 2);
    EXPECT_EQ(board.Gem[4 * 8 + 5], 0);
    EXPECT_EQ(board.FreeCount(), 60);
}

TEST(BoardTest, PlaceOffTheBoardChangesNothing) {
    Board board;
    board.Load("12");
    const std::string before = board.ToLayout();
    // The shape is 3 high and 2 wide, so row 6 and column 7 are each one step too far, although
    // the starting cell itself is on the board.
    for (const auto& [row, col] : {std::pair{-1, 0}, {0, -1}, {6, 0}, {0, 7}, {64, 64}}) {
        const ClearInfo info = board.Place(Piece(Shapes::Get("ell-0"), 1), row, col);
        EXPECT_EQ(info.placed, 0u) << row << "," << col;
    }
    // A piece without a shape is refused in the same way, with an empty placed mask.
    EXPECT_EQ(board.Place(Piece(), 0, 0).placed, 0u);
    EXPECT_EQ(board.ToLayout(), before);
}

// Row 2 misses column 5 and column 5 misses row 2 except for that one cell, so a dot
// at (2, 5) completes both.
TEST(BoardTest, RowAndColumnCompletedTogetherBothClear) {
    Board board;
    std::string layout(64, '.');
    for (int32_t i = 0; i < 8; ++i) {
        if (i != 5) layout[2 * 8 + i] = '1';
        if (i != 2) layout[i * 8 + 5] = '2';
    }
    layout[7 * 8 + 0] = '4';  // a bystander
    board.Load(layout);

    const ClearInfo info = board.Place(Piece(Shapes::Get("dot-0"), 0), 2, 5);
    // Rows and columns are reported as bit sets by number, not as counts.
    EXPECT_EQ(info.rows, 1u << 2);
    EXPECT_EQ(info.cols, 1u << 5);
    EXPECT_EQ(info.Lines(), 2);
    // The crossing cell belongs to both lines but is swept once: 8 + 8 - 1 = 15.
    EXPECT_EQ(Bits::Count(info.swept), 15);
    EXPECT_EQ(info.removed, info.swept);
    EXPECT_EQ(info.cracked, 0u);
    EXPECT_EQ(board.Filled, Bit(7, 0));
    EXPECT_EQ(board.Tone[7 * 8 + 0], 4);
    // Removed cells also get their tone reset, so no old color is left behind on an empty cell.
    EXPECT_EQ(board.Tone[2 * 8 + 0], 0);
}

TEST(BoardTest, ThickIceCracksFirstAndBreaksOnTheNextClear) {
    Board board;
    board.Load("111I111." + std::string(56, '.'));
    // Ice is counted in blocks, not layers: one thick block counts as 1 both before and after it
    // cracks.
    ASSERT_EQ(board.IceLeft(), 1);

    const ClearInfo first = board.Place(Piece(Shapes::Get("dot-0"), 5), 0, 7);
    EXPECT_EQ(first.Lines(), 1);
    // A cracked cell is swept but not removed. Seven of the row's eight cells go, and the ice
    // stays filled with one layer less, so it does not yet count as broken.
    EXPECT_EQ(first.cracked, Bit(0, 3));
    EXPECT_EQ(Bits::Count(first.removed), 7);
    EXPECT_EQ(first.iceBroken, 0);
    EXPECT_TRUE(board.IsFilled(3));
    EXPECT_EQ(board.Ice[3], 1);
    EXPECT_EQ(board.Tone[3], Board::IceTone);
    EXPECT_EQ(board.IceLeft(), 1);
    EXPECT_EQ(board.ToLayout().substr(0, 8), "...i....");

    // Three cells to the left and four to the right of the remaining ice fill the row again; this
    // second clear takes the last layer.
    board.Place(Piece(Shapes::Get("trio-0"), 1), 0, 0);
    const ClearInfo second = board.Place(Piece(Shapes::Get("quad-0"), 1), 0, 4);
    EXPECT_EQ(second.iceBroken, 1);
    EXPECT_EQ(second.cracked, 0u);
    EXPECT_TRUE(board.IsEmpty());
    EXPECT_EQ(board.IceLeft(), 0);
}

TEST(BoardTest, LineOfThickIceStaysFullAndIsSweptAgain) {
    Board board;
    // Loading does not clear full lines. The row waits until the next placement, which sweeps it
    // even though the piece lands in another row.
    board.Load(std::string(8, 'I') + std::string(56, '.'));
    const ClearInfo first = board.Place(Piece(Shapes::Get("dot-0"), 0), 7, 7);
    EXPECT_EQ(first.rows, 1u);
    EXPECT_EQ(first.cracked, Board::RowMask[0]);
    EXPECT_EQ(first.removed, 0u);
    // Nothing was removed, so the row is still full and the following placement sweeps it again,
    // now breaking all eight blocks.
    EXPECT_EQ(board.Filled, Board::RowMask[0] | Bit(7, 7));

    const ClearInfo second = board.Place(Piece(Shapes::Get("dot-0"), 0), 7, 6);
    EXPECT_EQ(second.rows, 1u);
    EXPECT_EQ(second.iceBroken, 8);
    EXPECT_EQ(board.Filled, Bit(7, 6) | Bit(7, 7));
}

TEST(BoardTest, IceBreaksAndGemsCountOnlyWhenRemoved) {
    Board board;
    // Row 0: an ice block and two gems, missing column 7. Row 1: a gem in a line that
    // stays open.
    board.Load("ia1b22c." "c......." + std::string(48, '.'));
    // The three gems of row 0 are counted by kind, with index 0 left at zero. The gem in row 1 was
    // not removed and stays on the board uncounted.
    const ClearInfo info = board.Place(Piece(Shapes::Get("dot-0"), 0), 0, 7);
    EXPECT_EQ(info.iceBroken, 1);
    EXPECT_EQ(info.gems[0], 0);
    EXPECT_EQ(info.gems[1], 1);
    EXPECT_EQ(info.gems[2], 1);
    EXPECT_EQ(info.gems[3], 1);
    EXPECT_EQ(info.GemTotal(), 3);
    EXPECT_FALSE(board.IsFilled(0));
    EXPECT_EQ(board.Ice[0], 0);
    EXPECT_EQ(board.Filled, Bit(1, 0));
    EXPECT_EQ(board.Gem[8], 3);
}

TEST(BoardTest, PlacedGemCountsWhenItsOwnLineClears) {
    Board board;
    board.Load("111I11.." + std::string(56, '.'));
    Piece duo(Shapes::Get("duo-0"), 1);
    duo.GemCell = 0;
    duo.GemKind = 1;
    // The gem must be on the board before lines are swept, or a piece completing its own line
    // would lose it.
    const ClearInfo info = board.Place(duo, 0, 6);
    EXPECT_EQ(info.gems[1], 1);
    EXPECT_EQ(info.cracked, Bit(0, 3));
    EXPECT_EQ(board.Gem[3], 0);
}

TEST(BoardTest, LoadReadsWhatItCanAndSkipsTheRest) {
    struct Case {
        std::string layout;
        std::string expected;
    };
    // Unknown characters leave their cell empty but still use up a position, short text leaves the
    // rest empty, and text beyond 64 characters is ignored.
    const Case cases[] = {
        {"", std::string(64, '.')},
        {"0123456abc", "0123456abc" + std::string(54, '.')},
        {"1x2", "1.2" + std::string(61, '.')},
        {std::string(64, '3') + "4444", std::string(64, '3')},
        {"I i 7 A", "I.i...." + std::string(57, '.')},
    };
    for (const Case& c : cases) {
        Board board;
        board.Load("5555");  // Load starts from an empty board
        board.Load(c.layout);
        EXPECT_EQ(board.ToLayout(), c.expected) << '"' << c.layout << '"';
    }
}

TEST(BoardTest, LoadSetsToneGemAndIceBytes) {
    Board board;
    // The spaces put the six blocks on even indices 0 to 10, leaving 58 free cells. Letters a, b
    // and c are gem kinds 1, 2 and 3, each with its own tone.
    board.Load("a b c i I 5");
    EXPECT_EQ(board.Tone[0], 4);
    EXPECT_EQ(board.Gem[0], 1);
    EXPECT_EQ(board.Tone[2], 0);
    EXPECT_EQ(board.Gem[2], 2);
    EXPECT_EQ(board.Tone[4], 2);
    EXPECT_EQ(board.Gem[4], 3);
    EXPECT_EQ(board.Ice[6], 1);
    EXPECT_EQ(board.Ice[8], 2);
    EXPECT_EQ(board.Tone[8], Board::IceTone);
    EXPECT_EQ(board.Gem[8], 0);
    EXPECT_EQ(board.Tone[10], 5);
    EXPECT_EQ(board.IceLeft(), 2);
    EXPECT_EQ(board.FreeCount(), 58);
}

TEST(BoardTest, ValidLayoutsRoundTrip) {
    const std::string layouts[] = {
        std::string(64, '.'),
        std::string(64, 'I'),
        "0123456." "abcIi..." "........" "6543210." "iiiiIIII" "ccbbaa.." "12121212" "........",
        ".......0" "......1." ".....2.." "....3..." "...4...." "..5....." ".6......" "a.......",
    };
    // Several of these boards contain full rows, which must come back unchanged.
    for (const std::string& layout : layouts) {
        Board board;
        board.Load(layout);
        EXPECT_EQ(board.ToLayout(), layout);
    }
}

TEST(BoardTest, ToLayoutPrefersIceThenGemThenTone) {
    Board board;
    // Fields are set by hand to reach states a layout cannot express. Ice of 3 is written as
    // thick, ice hides a gem, a gem hides its tone, and tone 9 is held at 6.
    board.Filled = 0b1111;
    board.Ice[0] = 3;
    board.Ice[1] = 1;
    board.Gem[1] = 2;
    board.Gem[2] = 3;
    board.Tone[2] = 1;
    board.Tone[3] = 9;
    EXPECT_EQ(board.ToLayout().substr(0, 5), "Iic6.");
}

TEST(BoardTest, RemoveCopyAndClear) {
    Board board;
    board.Load("a1I");
    board.RemoveAt(0);
    // Indices off the board are ignored, so the layout checked below has lost only its first cell.
    board.RemoveAt(-1);
    board.RemoveAt(64);
    EXPECT_FALSE(board.IsFilled(0));
    EXPECT_EQ(board.Gem[0], 0);
    EXPECT_EQ(board.Tone[0], 0);

    // Clearing the original afterwards shows that the copy shares no storage with it.
    const Board copy = board.Clone();
    board.Clear();
    EXPECT_TRUE(board.IsEmpty());
    EXPECT_EQ(board.Ice[2], 0);
    EXPECT_EQ(copy.ToLayout().substr(0, 3), ".1I");

    Board other;
    other.Load("5");
    other.CopyFrom(copy);
    EXPECT_EQ(other.ToLayout(), copy.ToLayout());
    EXPECT_EQ(other.Tone, copy.Tone);
}

TEST(BoardTest, LayoutAlphabetAndGemTones) {
    int32_t accepted = 0;
    // Counts in int because a char counter would wrap before reaching the end. The 13 are the dot,
    // seven tones, three gems and two kinds of ice.
    for (int ch = -128; ch < 128; ++ch) accepted += Board::IsLayoutChar(static_cast<char>(ch)) ? 1 : 0;
    EXPECT_EQ(accepted, 13);
    for (char ch : std::string(".0123456abciI")) EXPECT_TRUE(Board::IsLayoutChar(ch)) << ch;

    EXPECT_EQ(Board::GemTone(1), 4);
    EXPECT_EQ(Board::GemTone(2), 0);
    EXPECT_EQ(Board::GemTone(3), 2);
    // Any kind outside 1 to 3 gets the tone of kind 3.
    EXPECT_EQ(Board::GemTone(0), 2);
    EXPECT_EQ(Board::GemTone(-7), 2);
}

TEST(BoardMaskTest, ClearFullRemovesEveryFullLineOfTheMask) {
    const uint64_t crossing = Board::RowMask[2] | Board::ColMask[5] | Bit(7, 0);
    // Starts at -1 so that a call which never writes the count cannot pass by luck.
    int32_t lines = -1;
    EXPECT_EQ(Board::ClearFull(crossing, lines), Bit(7, 0));
    EXPECT_EQ(lines, 2);

    EXPECT_EQ(Board::ClearFull(~uint64_t{0}, lines), 0u);
    EXPECT_EQ(lines, 16);
    EXPECT_EQ(Board::ClearFull(0, lines), 0u);
    EXPECT_EQ(lines, 0);
    const uint64_t almost = ~uint64_t{0} & ~Bit(3, 4);
    EXPECT_EQ(Board::ClearFull(almost, lines), 0u);  // row 3 and column 4 fall with the crossing lines
    // One hole spoils one row and one column, leaving 7 + 7 = 14 full lines.
    EXPECT_EQ(lines, 14);
}

TEST(BoardMaskTest, FitCountsOnKnownBoards) {
    struct Case {
        const char* shape;
        uint64_t filled;
        int32_t fits;
    };
    const uint64_t onlyCorner = ~Bit(7, 7);
    const uint64_t onlyRow0 = ~Board::RowMask[0];
    // An empty board gives (9 - height) * (9 - width) positions: 6 * 6 = 36 for the 3 by 3 block.
    // One filled cell at (4, 4) blocks nine of them, leaving 27.
    const Case cases[] = {
        {"dot-0", 0, 64},          {"block-0", 0, 36},      {"penta-0", 0, 32},
        {"penta-1", 0, 32},        {"ell-0", 0, 42},        {"dot-0", onlyCorner, 1},
        {"duo-0", onlyCorner, 0},  {"quad-0", onlyRow0, 5}, {"duo-1", onlyRow0, 0},
        {"dot-0", ~uint64_t{0}, 0}, {"block-0", Bit(4, 4), 27},
    };
    for (const Case& c : cases) {
        const Shape& s = ShapeNamed(c.shape);
        EXPECT_EQ(Board::CountFits(c.filled, s), c.fits) << c.shape;
        EXPECT_EQ(Board::FitsAnywhere(c.filled, s), c.fits > 0) << c.shape;
    }
}

TEST(BoardMaskTest, BoardWideShapeFitsOnlyInColumnZero) {
    const Cell cells[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}};
    const Shape fullRow("row-0", ShapeClass::Huge, cells);
    // Each set bit is a position the shape can be placed at. A mask that let cells run over the
    // end of a row would also set bits in other columns.
    EXPECT_EQ(Board::FitPositions(0, fullRow), Board::ColMask[0]);
    Board board;
    board.Load(std::string(8, '.') + "1");
    EXPECT_EQ(Board::CountFits(board.Filled, fullRow), 7);
    EXPECT_TRUE(board.CanPlaceAnywhere(fullRow));
}

// The bit-parallel mask operations against the plain definitions, on boards from sparse
// to crowded.
TEST(BoardMaskTest, MaskOperationsAgreeWithCellByCellDefinitions) {
    // The fixed seed makes each run test the same boards, so a failure can be repeated.
    std::mt19937_64 random(2024);
    for (int round = 0; round < 400; ++round) {
        uint64_t filled = random();
        // Each AND halves the share of filled cells and each OR fills half of the gaps. In round 5
        // that is one of each, from 1/2 to 1/4 and then 5/8; twelve rounds go through every
        // combination.
        for (int thin = round % 4; thin > 0; --thin) filled &= random();
        for (int thick = (round / 4) % 3; thick > 0; --thick) filled |= random();

        Board board;
        // Only the filled mask is set, since placement looks at occupied cells and not at tones,
        // gems or ice.
        board.Filled = filled;
        for (const Shape* s : Shapes::All()) {
            uint64_t expected = 0;
            for (int32_t row = 0; row < 8; ++row) {
                for (int32_t col = 0; col < 8; ++col) {
                    if (board.CanPlace(*s, row, col)) expected |= Bit(row, col);
                }
            }
            ASSERT_EQ(Board::FitPositions(filled, *s), expected) << s->Id << " on " << filled;
        }

        uint64_t full = 0;
        int32_t expectedLines = 0;
        for (int32_t i = 0; i < 8; ++i) {
            for (uint64_t line : {Board::RowMask[i], Board::ColMask[i]}) {
                // Every line is tested against the untouched mask. Removing cells on the way would
                // make a crossing line look incomplete.
                if ((filled & line) != line) continue;
                full |= line;
                ++expectedLines;
            }
        }
        int32_t lines = -1;
        ASSERT_EQ(Board::ClearFull(filled, lines), filled & ~full) << filled;
        ASSERT_EQ(lines, expectedLines);
    }
}

}  // namespace
}  // namespace Rimefold::Core
