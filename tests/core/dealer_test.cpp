/*
 * Checks the dealer against slower models written as plain loops. The search tests compare its yes
 * or no answer with a brute-force player that tries orders and positions and clears lines after
 * each placement. Several pick and deal tests copy the random generator before the call, repeat
 * the expected draws on the copy, then compare the result and the final generator state. A draw
 * added, dropped or moved in the dealer therefore shows up even when the tray looks right.
 */
#include "core/dealer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/core/boards.h"
#include "core/shapes.h"

namespace Rimefold::Core {
namespace {

// The search takes a bare 64-bit mask, so a drawn layout goes through a real board to get its
// bits. Bit row * 8 + col stands for a cell in these tests.
uint64_t MaskOf(const std::string& layout) {
    Board board;
    board.Load(layout);
    return board.Filled;
}

using BenchBoards::HalfFull;

// 56 blocks: one free cell per row, each in its own column.
const std::string NearlyFull = [] {
    std::string layout(64, '1');
    // Stepping three columns per row visits all eight, since 3 and 8 share no factor: the gaps
    // fall in columns 1, 4, 7, 2, 5, 0, 3, 6. Gaps of neighbouring rows lie at least three columns
    // apart, so no two free cells touch.
    for (int32_t row = 0; row < 8; ++row) layout[row * 8 + (3 * row + 1) % 8] = '.';
    return layout;
}();

std::array<const Shape*, 3> ShapesOf(const std::array<Piece, 3>& tray) {
    return {tray[0].Shape, tray[1].Shape, tray[2].Shape};
}

// Every order, every position, checked cell by cell.
bool PlaceableInOrder(uint64_t filled, const std::vector<const Shape*>& order, size_t next) {
    if (next == order.size()) return true;
    Board board;
    board.Filled = filled;
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t col = 0; col < 8; ++col) {
            if (!board.CanPlace(*order[next], row, col)) continue;
            uint64_t after = filled | order[next]->At(row, col);
            // Rows and columns are both tested on the board as it stands after the placement and
            // removed together below. Clearing one line at a time would break a crossing line
            // before it was seen.
            uint64_t full = 0;
            for (int32_t i = 0; i < 8; ++i) {
                if ((after & Board::RowMask[i]) == Board::RowMask[i]) full |= Board::RowMask[i];
                if ((after & Board::ColMask[i]) == Board::ColMask[i]) full |= Board::ColMask[i];
            }
            // A failure further down only rules out this position, so the loops go on to the next
            // one. The board passed in is not changed and needs no undo.
            if (PlaceableInOrder(after & ~full, order, next + 1)) return true;
        }
    }
    return false;
}

bool PlaceableSomehow(uint64_t filled, std::vector<const Shape*> shapes) {
    // next_permutation stops after the last ordering in sorted sequence, so starting anywhere else
    // would skip some. Two equal shapes and a different one give 3 orders, not 6.
    std::sort(shapes.begin(), shapes.end());
    do {
        if (PlaceableInOrder(filled, shapes, 0)) return true;
    } while (std::next_permutation(shapes.begin(), shapes.end()));
    return false;
}

TEST(DealerSearchTest, AllPlaceableAgreesWithTryingEveryOrder) {
    std::mt19937_64 random(77);
    const auto all = Shapes::All();
    int32_t placeable = 0;
    const int rounds = 4000;
    for (int round = 0; round < rounds; ++round) {
        // A quarter, half or three quarters of the cells filled.
        uint64_t filled = random();
        if (round % 3 == 0) filled &= random();
        if (round % 3 == 2) filled |= random();
        // Every other board gets lines one to three cells short of full, where the order
        // of placements and their clears decide.
        for (int line = 0; round % 2 == 1 && line < 4; ++line) {
            const uint64_t mask = random() % 2 == 0 ? Board::RowMask[random() % 8] : Board::ColMask[random() % 8];
            filled |= mask;
            // The draws may name the same cell twice, and a later line crossing this one can fill
            // a gap again.
            for (uint64_t gaps = 1 + random() % 3; gaps > 0; --gaps) {
                uint64_t cells = mask;
                // Each step drops the lowest remaining cell of the line. At most 7 of its 8 cells
                // go, so Lowest still has one to find. In column 0, a skip of 2 drops bits 0 and 8
                // and picks bit 16.
                for (uint64_t skip = random() % 8; skip > 0; --skip) cells &= cells - 1;
                filled &= ~(uint64_t{1} << Bits::Lowest(cells));
            }
        }
        std::vector<const Shape*> tray;
        tray.reserve(3);
        for (int i = 0; i < 3; ++i) tray.push_back(all[random() % all.size()]);
        if (round % 5 == 0) tray[2] = tray[0];  // repeated shapes, which the search tries once per depth
        // A multiple of 10 is also a multiple of 5, so the tray becomes one shape three times.
        if (round % 10 == 0) tray[1] = tray[0];
        const bool expected = PlaceableSomehow(filled, tray);
        placeable += expected ? 1 : 0;
        ASSERT_EQ(Dealer::AllPlaceable(filled, tray), expected)
            << tray[0]->Id << " " << tray[1]->Id << " " << tray[2]->Id << " on " << filled;
    }
    // The boards must exercise both answers.
    EXPECT_GT(placeable, rounds / 8);
    EXPECT_LT(placeable, rounds * 7 / 8);
}

TEST(DealerSearchTest, OrderAndClearsDecide) {
    // Row 7 has five free cells in a row; every other free cell stands alone. Columns 1
    // and 3 are free only in row 7, so covering them clears them.
    const uint64_t filled = MaskOf(
        "11111.11"
        ".1111111"
        "111111.1"
        "11.11111"
        "1111111."
        "1111.111"
        "111111.1"
        ".....111");
    const Shape* trio = Shapes::Get("trio-0");
    const Shape* bar = Shapes::Get("penta-0");
    const Shape* cube = Shapes::Get("cube-0");

    struct Case {
        const char* what;
        std::vector<const Shape*> shapes;
        bool placeable;
    };
    // The bar needs the five free cells of row 7 whole, so it must go down before a trio although
    // it is listed last. With two trios, the first covers row 7, columns 1 to 3, and completes
    // columns 1 and 3 but not column 2, which is still open in row 3. Row 3 then has columns 1 to
    // 3 free for the second.
    const Case cases[] = {
        {"trio listed before the bar", {trio, bar}, true},
        {"bar, then two trios", {trio, trio, bar}, true},
        {"a trio over columns 1 to 3 clears them for the other", {trio, trio}, true},
        {"two cubes fit nowhere", {cube, cube}, false},
        {"no square opens even after the trio's clears", {trio, cube}, false},
        {"nothing to place", {}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Dealer::AllPlaceable(filled, c.shapes), c.placeable) << c.what;

    // Lines are cleared only after a placement, so full rows already standing open no room.
    const std::vector<const Shape*> one = {Shapes::Get("dot-0")};
    EXPECT_FALSE(Dealer::AllPlaceable(~uint64_t{0}, one));
}

// Moves the cell at row, col to col, row, so bit 1 becomes bit 8. A case that depends on a row
// clear can then be repeated for a column clear.
uint64_t Transposed(uint64_t mask) {
    uint64_t out = 0;
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t col = 0; col < 8; ++col) {
            if ((mask >> (row * 8 + col) & 1) != 0) out |= uint64_t{1} << (col * 8 + row);
        }
    }
    return out;
}

TEST(DealerSearchTest, ClearOfAGapExactlyAsWideAsThePieceMakesRoom) {
    // No two-by-two square is free. Row 3 misses two cells; a duo there clears it (and
    // column 0), after which a cube fits in rows 3 and 4.
    const uint64_t filled = MaskOf(
        "11.1.111"
        "111111.1"
        "111.1111"
        "..111111"
        "11111..1"
        "1.111111"
        "111.111."
        "11111.11");
    const Shape* cube = Shapes::Get("cube-0");
    // Were a square already free, the cube would not need the duo's clear and the checks below
    // would prove nothing about it.
    ASSERT_FALSE(Board::FitsAnywhere(filled, *cube));

    // The cube is listed first, so the search has to find the working order itself. Once row 3 is
    // cleared, its columns 5 and 6 and the two free cells of row 4 form the square.
    const std::vector<const Shape*> across = {cube, Shapes::Get("duo-0")};
    EXPECT_TRUE(Dealer::AllPlaceable(filled, across));
    // The same board turned on its side needs the upright duo.
    const std::vector<const Shape*> down = {cube, Shapes::Get("duo-1")};
    EXPECT_TRUE(Dealer::AllPlaceable(Transposed(filled), down));
    const std::vector<const Shape*> twoCubes = {cube, cube};
    EXPECT_FALSE(Dealer::AllPlaceable(filled, twoCubes));
}

TEST(DealerSearchTest, AnyFitsSkipsMissingEntries) {
    // Null entries must be skipped, not read. With none left the answer is false even on an empty
    // board, since it tells whether some shape fits, not whether there is room.
    const std::array<const Shape*, 3> none = {nullptr, nullptr, nullptr};
    EXPECT_FALSE(Dealer::AnyFits(0, none));
    const std::array<const Shape*, 3> oneDot = {nullptr, Shapes::Get("block-0"), Shapes::Get("dot-0")};
    EXPECT_TRUE(Dealer::AnyFits(MaskOf(NearlyFull), oneDot));
    EXPECT_FALSE(Dealer::AnyFits(~uint64_t{0}, oneDot));
}

// Weights that add up to zero or less fall back to the medium class. With a single positive
// weight, no other class may turn up.
TEST(DealerPickTest, WeightsDecideTheClass) {
    struct Case {
        DealerSettings st;
        ShapeClass only;
    };
    const Case cases[] = {
        {{.small = 0, .medium = 0, .large = 0, .huge = 0}, ShapeClass::Medium},
        {{.small = -1, .medium = -2, .large = 0, .huge = 0}, ShapeClass::Medium},
        {{.small = 1, .medium = 0, .large = 0, .huge = 0}, ShapeClass::Small},
        {{.small = 0, .medium = 0, .large = 0, .huge = 3}, ShapeClass::Huge},
        {{.small = 0, .medium = 0, .large = 2, .huge = 0}, ShapeClass::Large},
    };
    for (const Case& c : cases) {
        Rng rng(11);
        std::set<const Shape*> seen;
        for (int i = 0; i < 300; ++i) {
            const Shape* s = Dealer::PickShape(c.st, rng);
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(s->Class, c.only);
            seen.insert(s);
        }
        EXPECT_EQ(seen.size(), Shapes::OfClass(c.only).size());  // every orientation turns up
    }
}

TEST(DealerPickTest, ZeroTotalDrawsOnlyForTheShape) {
    Rng rng(3);
    // One draw on the copy must give both the index of the chosen shape and the same final state.
    // A class draw spent on the zero total would put the two states apart.
    Rng replay = rng;
    const Shape* s = Dealer::PickShape({.small = 0, .medium = 0, .large = 0, .huge = 0}, rng);
    const auto medium = Shapes::OfClass(ShapeClass::Medium);
    EXPECT_EQ(s, medium[static_cast<size_t>(replay.Next(static_cast<int32_t>(medium.size())))]);
    EXPECT_EQ(rng.state, replay.state);
}

// Replays the draws a deal makes when no helper is wanted (helpChance 0) and nothing gets
// a gem, from a copy of the generator.
std::array<uint8_t, 3> ReplayTones(Rng& rng) {
    std::array<uint8_t, 3> tones{};
    int32_t last = -1;
    for (uint8_t& tone : tones) {
        int32_t t = rng.Next(6);
        // A repeat costs one more draw of 0 to 4, which reaches the other five tones but not last
        // itself: after tone 5, a draw of 2 gives (5 + 1 + 2) % 6 = 2.
        if (t == last) t = (last + 1 + rng.Next(5)) % 6;
        tone = static_cast<uint8_t>(t);
        last = t;
    }
    return tones;
}

// The helper search written plainly: every shape from a drawn start, every position.
const Shape* PlainHelper(uint64_t filled, const DealerSettings& st, Rng& rng) {
    const auto all = Shapes::All();
    const int32_t start = rng.Next(static_cast<int32_t>(all.size()));
    for (size_t step = 0; step < all.size(); ++step) {
        const Shape* s = all[(static_cast<size_t>(start) + step) % all.size()];
        if (st.Weight(s->Class) <= 0.0f) continue;
        Board board;
        board.Filled = filled;
        for (int32_t row = 0; row < 8; ++row) {
            for (int32_t col = 0; col < 8; ++col) {
                // Starts at 0 for each position, so a shape that cannot be placed here does not
                // count. A line that was full before the placement is part of the mask too, and
                // then any allowed shape with room qualifies.
                int32_t lines = 0;
                if (board.CanPlace(*s, row, col)) Board::ClearFull(filled | s->At(row, col), lines);
                if (lines > 0) return s;
            }
        }
    }
    return nullptr;
}

// Every draw of a deal, one after another, as long as an attempt succeeds; nothing when
// the deal would fall back.
std::optional<std::array<Piece, 3>> ReplayDeal(uint64_t filled, const DealerSettings& st, Rng& rng) {
    // Both chances are settled once, before the first attempt, and in this order; swapping them
    // would hand each the other's draw.
    const bool fair = rng.Chance(st.fairChance);
    const bool help = rng.Chance(st.helpChance);
    for (int attempt = 0; attempt < Dealer::Attempts; ++attempt) {
        std::array<const Shape*, 3> shapes{};
        for (const Shape*& s : shapes) s = Dealer::PickShape(st, rng);
        if (help) {
            // The slot is drawn only after a helper was found. With none, the picked shapes stay
            // and no draw is spent.
            if (const Shape* helper = PlainHelper(filled, st, rng)) shapes[static_cast<size_t>(rng.Next(3))] = helper;
        }
        if (fair ? Dealer::AllPlaceable(filled, shapes) : Dealer::AnyFits(filled, shapes)) {
            std::array<Piece, 3> tray;
            // Tones are drawn only for the accepted tray, so a rejected attempt uses up just its
            // shape and helper draws.
            int32_t last = -1;
            for (size_t slot = 0; slot < 3; ++slot) {
                int32_t tone = rng.Next(6);
                if (tone == last) tone = (last + 1 + rng.Next(5)) % 6;
                tray[slot] = Piece(shapes[slot], static_cast<uint8_t>(tone));
                last = tone;
            }
            return tray;
        }
    }
    // The generator has spent the failed attempts' draws but none of the fallback's, so its state
    // must not be compared.
    return std::nullopt;
}

TEST(DealerDealTest, DealMatchesAStepByStepReplay) {
    std::mt19937_64 random(31);
    DealerSettings helpful = DealerSettings::Tough();
    helpful.helpChance = 1.0f;
    const DealerSettings settings[] = {DealerSettings::Gentle(), DealerSettings::Tough(), helpful};
    int32_t replayed = 0;
    for (int round = 0; round < 150; ++round) {
        Board board;
        board.Filled = random() & random();
        if (round % 3 == 0) board.Filled |= Board::RowMask[round % 8];  // a full line left standing
        // Bits 0 to 7 are the top row, so this fills column round % 8 below row 0. In round 4, one
        // cell at the top completes column 4, unless the random bits already filled it.
        if (round % 3 == 1) board.Filled |= Board::ColMask[round % 8] & ~(uint64_t{1} << (round % 8));
        for (const DealerSettings& st : settings) {
            Rng rng(static_cast<uint64_t>(round));
            Rng replay = rng;
            const auto tray = Dealer::Deal(board, st, rng, 0.0f, 0);
            const auto expected = ReplayDeal(board.Filled, st, replay);
            // The replay does not model the fallback, so such deals are passed over. More than 300
            // of the 450 must remain, or too little would be compared.
            if (!expected) continue;
            ++replayed;
            ASSERT_EQ(tray, *expected) << "round " << round;
            ASSERT_EQ(rng.state, replay.state) << "round " << round;
        }
    }
    EXPECT_GT(replayed, 300);
}

TEST(DealerDealTest, EmptyBoardTakesTheFirstDrawnTray) {
    for (const bool fair : {true, false}) {
        DealerSettings st = DealerSettings::Tough();
        st.fairChance = fair ? 1.0f : 0.0f;
        st.helpChance = 0.0f;
        for (uint64_t seed = 0; seed < 50; ++seed) {
            Rng rng(seed);
            Rng replay = rng;
            const auto tray = Dealer::Deal(Board(), st, rng, 0.0f, 0);

            // Only the certain fair chance spends a draw. A chance of 0, used for the helper and
            // the unfair run, must leave the generator alone, or the state check below fails.
            if (fair) replay.Chance(1.0);
            std::array<const Shape*, 3> expected{};
            for (const Shape*& s : expected) s = Dealer::PickShape(st, replay);
            EXPECT_EQ(ShapesOf(tray), expected) << "seed " << seed;
            const auto tones = ReplayTones(replay);
            for (int slot = 0; slot < 3; ++slot) {
                EXPECT_EQ(tray[slot].Tone, tones[slot]);
                EXPECT_FALSE(tray[slot].HasGem());
            }
            // No gem draw happened: the generator is exactly where the replay is.
            EXPECT_EQ(rng.state, replay.state) << "seed " << seed;
        }
    }
}

TEST(DealerDealTest, FullBoardKeepsTheLastAttempt) {
    Board full;
    full.Load(std::string(64, '2'));
    DealerSettings st = DealerSettings::Normal();
    st.helpChance = 0.0f;
    Rng rng(9);
    Rng replay = rng;
    const auto tray = Dealer::Deal(full, st, rng, 0.0f, 0);

    replay.Chance(1.0);
    std::array<const Shape*, 3> last{};
    // Each attempt overwrites the one before, which leaves the shapes a deal must keep when
    // nothing fits.
    for (int attempt = 0; attempt < Dealer::Attempts; ++attempt) {
        for (const Shape*& s : last) s = Dealer::PickShape(st, replay);
    }
    // The fallback finds nothing, one draw per class and slot.
    for (int i = 0; i < 3 * 4; ++i) replay.NextULong();
    EXPECT_EQ(ShapesOf(tray), last);
    // The returned tones are not compared; the call moves the replay past their draws, which
    // follow the fallback's.
    ReplayTones(replay);
    EXPECT_EQ(rng.state, replay.state);
}

TEST(DealerDealTest, SameSeedSameTray) {
    const uint64_t half = MaskOf(HalfFull);
    Board board;
    board.Filled = half;
    for (uint64_t seed : {1u, 500u, 99999u}) {
        Rng a(seed);
        Rng b(seed);
        for (int deal = 0; deal < 5; ++deal) {
            EXPECT_EQ(Dealer::Deal(board, DealerSettings::Tough(), a, 0.5f, 0b1110),
                      Dealer::Deal(board, DealerSettings::Tough(), b, 0.5f, 0b1110));
        }
        EXPECT_EQ(a.state, b.state);
    }
}

TEST(DealerDealTest, TonesOfNeighbouringSlotsDiffer) {
    Board board;
    board.Load(HalfFull);
    Rng rng(4);
    for (int deal = 0; deal < 300; ++deal) {
        // Gems stay off because a gem sets its piece's tone by its kind, so neighbours with the
        // same kind would share a tone.
        const auto tray = Dealer::Deal(board, DealerSettings::Normal(), rng, 0.0f, 0);
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_LT(tray[slot].Tone, 6);
            if (slot > 0) {
                ASSERT_NE(tray[slot].Tone, tray[slot - 1].Tone);
            }
        }
    }
}

TEST(DealerDealTest, GemsFollowTheKindSetAndChance) {
    struct Case {
        float chance;
        // Bit k allows kind k: 0b0010 allows kind 1, 0b1110 kinds 1 to 3.
        uint32_t kinds;
        std::set<int32_t> expectedKinds;  // 0 stands for pieces without a gem
    };
    const Case cases[] = {
        {1.0f, 0b0010, {1}},
        {1.0f, 0b1000, {3}},
        {1.0f, 0b1110, {1, 2, 3}},
        {1.0f, 0b0001, {0}},   // bit 0 names no kind
        {0.0f, 0b1110, {0}},
        {0.5f, 0b0100, {0, 2}},
    };
    for (const Case& c : cases) {
        Rng rng(21);
        std::set<int32_t> kinds;
        for (int deal = 0; deal < 100; ++deal) {
            for (const Piece& piece : Dealer::Deal(Board(), DealerSettings::Normal(), rng, c.chance, c.kinds)) {
                kinds.insert(piece.GemKind);
                if (!piece.HasGem()) {
                    ASSERT_LT(piece.Tone, 6);
                    continue;
                }
                ASSERT_GE(piece.GemCell, 0);
                ASSERT_LT(piece.GemCell, piece.Shape->Count);
                ASSERT_EQ(piece.Tone, Board::GemTone(piece.GemKind));
            }
        }
        // Equal sets mean that over 300 pieces each expected kind appeared and no other did, so at
        // chance 0.5 both outcomes must be seen.
        EXPECT_EQ(kinds, c.expectedKinds) << "kinds " << c.kinds << " chance " << c.chance;
    }
}

struct PresetCase {
    const char* name;
    DealerSettings st;
};

const PresetCase Presets[] = {
    {"Gentle", DealerSettings::Gentle()},
    {"Normal", DealerSettings::Normal()},
    {"Tough", DealerSettings::Tough()},
};

TEST(DealerDealTest, GuaranteesOfEveryPresetOnEveryBoard) {
    struct BoardCase {
        const char* name;
        std::string layout;
        bool fairTraysPlaceable;  // whether a fair deal always finds a complete tray here
    };
    const BoardCase boards[] = {
        {"empty", "", true},
        {"half full", HalfFull, true},
        {"nearly full", NearlyFull, false},
    };
    for (const PresetCase& preset : Presets) {
        for (const BoardCase& b : boards) {
            Board board;
            board.Load(b.layout);
            int32_t notPlaceable = 0;
            for (uint64_t seed = 0; seed < 120; ++seed) {
                Rng rng(seed * 7919);
                const auto tray = Dealer::Deal(board, preset.st, rng, 0.0f, 0);
                const auto shapes = ShapesOf(tray);
                ASSERT_TRUE(Dealer::AnyFits(board.Filled, shapes)) << preset.name << " on " << b.name;
                const bool placeable = Dealer::AllPlaceable(board.Filled, shapes);
                notPlaceable += placeable ? 0 : 1;
                // A complete tray is promised only when fairness is certain and the board allows
                // one. Attempts are limited, so on the nearly full board even a fair deal may end
                // in the fallback.
                if (preset.st.fairChance >= 1.0f && b.fairTraysPlaceable) {
                    ASSERT_TRUE(placeable) << preset.name << " on " << b.name << " seed " << seed;
                }
            }
            if (b.layout.empty()) {
                EXPECT_EQ(notPlaceable, 0) << preset.name;
            }
        }
    }
}

TEST(DealerDealTest, NearlyFullBoardFallsBackToShapesThatFit) {
    Board board;
    board.Load(NearlyFull);
    for (const PresetCase& preset : Presets) {
        Rng rng(8);
        for (int deal = 0; deal < 40; ++deal) {
            for (const Piece& piece : Dealer::Deal(board, preset.st, rng, 0.0f, 0)) {
                // Only single cells are free, and every attempt that fails falls back to
                // the smallest fitting shape in each slot.
                if (!board.CanPlaceAnywhere(*piece.Shape)) continue;
                EXPECT_EQ(piece.Shape, Shapes::Get("dot-0")) << preset.name;
            }
        }
    }
}

TEST(DealerDealTest, HelperCompletesALineAndRespectsClassWeights) {
    // Row 0 misses two cells; below them the board is open.
    Board board;
    // The literals join before the +, giving 8 + 8 + 48 = 64 cells. Because of the block under
    // column 0, a shape completing row 0 must cover its first two cells without reaching down
    // there.
    board.Load("..111111" "1......." + std::string(48, '.'));
    const auto completesLine = [&](const Shape* s) {
        for (uint64_t p = Board::FitPositions(board.Filled, *s); p != 0; p &= p - 1) {
            int32_t lines = 0;
            // Each set bit of p is a position with room, and shifting the shape's mask by it puts
            // the shape there. The shift binds tighter than the |, so the board stays in place.
            Board::ClearFull(board.Filled | s->Mask << Bits::Lowest(p), lines);
            if (lines > 0) return true;
        }
        return false;
    };

    DealerSettings helpful = DealerSettings::Normal();
    helpful.helpChance = 1.0f;
    // With the other classes switched off, the helper search must still complete row 0, but only
    // with a medium shape.
    DealerSettings mediumOnly = {.small = 0, .medium = 1, .large = 0, .huge = 0, .fairChance = 1, .helpChance = 1};
    Rng rng(12);
    for (int deal = 0; deal < 100; ++deal) {
        const auto tray = Dealer::Deal(board, helpful, rng, 0.0f, 0);
        EXPECT_TRUE(std::any_of(tray.begin(), tray.end(), [&](const Piece& p) { return completesLine(p.Shape); }));

        const auto medium = Dealer::Deal(board, mediumOnly, rng, 0.0f, 0);
        for (const Piece& piece : medium) EXPECT_EQ(piece.Shape->Class, ShapeClass::Medium);
        EXPECT_TRUE(std::any_of(medium.begin(), medium.end(), [&](const Piece& p) { return completesLine(p.Shape); }));
    }
}

}  // namespace
}  // namespace Rimefold::Core
