/*
 * Pins down the catalogue of block shapes: which ones exist, their order, their size classes,
 * their exact cells and how one orientation leads to the next. A shape is held both as a list of
 * cells and as a 64-bit mask with bit row * 8 + column, and the tests rebuild one form from the
 * other to show that they agree. Catalogue shapes are compared by pointer, since looking up the
 * same id twice gives the same object. The last tests place a single shape on the board and build
 * shapes outside the catalogue.
 */
#include "core/shapes.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace Rimefold::Core {
namespace {

// The mask of a drawing written in the catalogue's notation ("#" a cell, "/" a new row).
uint64_t MaskOfDrawing(std::string_view drawing) {
    uint64_t mask = 0;
    int32_t row = 0;
    int32_t col = 0;
    for (char ch : drawing) {
        if (ch == '/') {
            ++row;
            col = 0;
            continue;
        }
        // The 1 must be 64 bits wide: the fifth row of penta-1 already needs bit 32.
        if (ch == '#') mask |= uint64_t{1} << (row * 8 + col);
        ++col;
    }
    return mask;
}

// Copies the ids out so that a whole list can be compared by content and order in one expectation.
std::vector<std::string> IdsOf(std::span<const Shape* const> shapes) {
    std::vector<std::string> ids;
    for (const Shape* s : shapes) ids.push_back(s->Id);
    return ids;
}

// The order is part of what is checked, so a shape inserted in the middle fails here even if
// nothing else changes. The class sizes have to add up to the full list: 3 + 7 + 18 + 9 = 37.
TEST(ShapesTest, CatalogueHoldsEveryOrientationInCreationOrder) {
    const std::vector<std::string> expected = {
        "dot-0",    "duo-0",    "duo-1",    "trio-0",   "trio-1",   "nook-0",  "nook-1",  "nook-2",
        "nook-3",   "cube-0",   "quad-0",   "quad-1",   "ell-0",    "ell-1",   "ell-2",   "ell-3",
        "jay-0",    "jay-1",    "jay-2",    "jay-3",    "tee-0",    "tee-1",   "tee-2",   "tee-3",
        "zig-0",    "zig-1",    "zag-0",    "zag-1",    "penta-0",  "penta-1", "corner-0", "corner-1",
        "corner-2", "corner-3", "slab-0",   "slab-1",   "block-0"};
    EXPECT_EQ(IdsOf(Shapes::All()), expected);

    EXPECT_EQ(IdsOf(Shapes::OfClass(ShapeClass::Small)), (std::vector<std::string>{"dot-0", "duo-0", "duo-1"}));
    EXPECT_EQ(Shapes::OfClass(ShapeClass::Medium).size(), 7u);
    EXPECT_EQ(Shapes::OfClass(ShapeClass::Large).size(), 18u);
    EXPECT_EQ(Shapes::OfClass(ShapeClass::Huge).size(), 9u);
    // 7 is none of the four classes used here; such a value yields an empty list instead of an
    // out-of-range read.
    EXPECT_TRUE(Shapes::OfClass(static_cast<ShapeClass>(7)).empty());
}

// The drawings are a second, readable source for the masks. A new catalogue shape needs a row here
// too, because the loop walks this table and not the catalogue.
TEST(ShapesTest, EveryShapeHasItsDrawnCells) {
    struct Drawn {
        const char* id;
        const char* drawing;
        ShapeClass cls;
    };
    const Drawn table[] = {
        {"dot-0", "#", ShapeClass::Small},           {"duo-0", "##", ShapeClass::Small},
        {"duo-1", "#/#", ShapeClass::Small},         {"trio-0", "###", ShapeClass::Medium},
        {"trio-1", "#/#/#", ShapeClass::Medium},     {"nook-0", "##/#.", ShapeClass::Medium},
        {"nook-1", "##/.#", ShapeClass::Medium},     {"nook-2", ".#/##", ShapeClass::Medium},
        {"nook-3", "#./##", ShapeClass::Medium},     {"cube-0", "##/##", ShapeClass::Medium},
        {"quad-0", "####", ShapeClass::Large},       {"quad-1", "#/#/#/#", ShapeClass::Large},
        {"ell-0", "#./#./##", ShapeClass::Large},    {"ell-1", "###/#..", ShapeClass::Large},
        {"ell-2", "##/.#/.#", ShapeClass::Large},    {"ell-3", "..#/###", ShapeClass::Large},
        {"jay-0", ".#/.#/##", ShapeClass::Large},    {"jay-1", "#../###", ShapeClass::Large},
        {"jay-2", "##/#./#.", ShapeClass::Large},    {"jay-3", "###/..#", ShapeClass::Large},
        {"tee-0", "###/.#.", ShapeClass::Large},     {"tee-1", ".#/##/.#", ShapeClass::Large},
        {"tee-2", ".#./###", ShapeClass::Large},     {"tee-3", "#./##/#.", ShapeClass::Large},
        {"zig-0", "##./.##", ShapeClass::Large},     {"zig-1", ".#/##/#.", ShapeClass::Large},
        {"zag-0", ".##/##.", ShapeClass::Large},     {"zag-1", "#./##/.#", ShapeClass::Large},
        {"penta-0", "#####", ShapeClass::Huge},      {"penta-1", "#/#/#/#/#", ShapeClass::Huge},
        {"corner-0", "###/#../#..", ShapeClass::Huge}, {"corner-1", "###/..#/..#", ShapeClass::Huge},
        {"corner-2", "..#/..#/###", ShapeClass::Huge}, {"corner-3", "#../#../###", ShapeClass::Huge},
        {"slab-0", "###/###", ShapeClass::Huge},     {"slab-1", "##/##/##", ShapeClass::Huge},
        {"block-0", "###/###/###", ShapeClass::Huge},
    };
    for (const Drawn& d : table) {
        const Shape* s = Shapes::Get(d.id);
        // Stops the test on an unknown id, since the lines below dereference the pointer.
        ASSERT_NE(s, nullptr) << d.id;
        EXPECT_EQ(s->Mask, MaskOfDrawing(d.drawing)) << d.id;
        EXPECT_EQ(s->Class, d.cls) << d.id;
        EXPECT_EQ(s->Count, static_cast<int32_t>(std::count(d.drawing, d.drawing + std::string_view(d.drawing).size(), '#')))
            << d.id;
    }
}

// Rebuilds mask, width and height from the cell list alone. The order must be strictly increasing
// by row and then column, which also rules out a cell listed twice, and CellIndex must lead from
// each cell back to its position k.
TEST(ShapesTest, CellsAreInReadingOrderAndMatchTheMask) {
    for (const Shape* s : Shapes::All()) {
        uint64_t mask = 0;
        int32_t width = 0;
        int32_t height = 0;
        for (int32_t k = 0; k < s->Count; ++k) {
            if (k > 0) {
                const bool ordered = s->Rows[k - 1] < s->Rows[k] ||
                                     (s->Rows[k - 1] == s->Rows[k] && s->Cols[k - 1] < s->Cols[k]);
                EXPECT_TRUE(ordered) << s->Id << " cell " << k;
            }
            mask |= uint64_t{1} << (s->Rows[k] * 8 + s->Cols[k]);
            // The size is the largest index plus one, so a shape three columns wide has its last
            // cell in column 2.
            width = std::max(width, s->Cols[k] + 1);
            height = std::max(height, s->Rows[k] + 1);
            EXPECT_EQ(s->CellIndex(s->Rows[k], s->Cols[k]), k);
        }
        EXPECT_EQ(mask, s->Mask) << s->Id;
        EXPECT_EQ(width, s->Width) << s->Id;
        EXPECT_EQ(height, s->Height) << s->Id;
        EXPECT_EQ(s->ToString(), s->Id);
    }
}

TEST(ShapesTest, GetFindsByIdOnly) {
    const Shape* bar = Shapes::Get("penta-1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Width, 1);
    EXPECT_EQ(bar->Height, 5);
    EXPECT_EQ(Shapes::Get("penta-1"), bar);  // one object per shape

    // Matching is exact: an orientation past the last one, a missing number, a capital letter and
    // a trailing space all fail. The quotes in the message make the empty id and the trailing
    // space visible.
    for (const char* id : {"", "penta-2", "cube-1", "dot", "Dot-0", "block-0 "}) {
        EXPECT_EQ(Shapes::Get(id), nullptr) << '"' << id << '"';
    }
}

// One turn is clockwise: ell-0, "#./#./##", becomes "###/#..", which is ell-1. The last
// orientation wraps to the first, a shape with a single orientation turns into itself, and null
// stays null.
TEST(ShapesTest, TurnedCyclesThroughTheOrientationsOfOneOutline) {
    EXPECT_EQ(Shapes::Turned(Shapes::Get("dot-0")), Shapes::Get("dot-0"));
    EXPECT_EQ(Shapes::Turned(Shapes::Get("cube-0")), Shapes::Get("cube-0"));
    EXPECT_EQ(Shapes::Turned(Shapes::Get("block-0")), Shapes::Get("block-0"));
    EXPECT_EQ(Shapes::Turned(Shapes::Get("zig-1")), Shapes::Get("zig-0"));
    EXPECT_EQ(Shapes::Turned(Shapes::Get("ell-3")), Shapes::Get("ell-0"));
    EXPECT_EQ(Shapes::Turned(Shapes::Get("ell-0")), Shapes::Get("ell-1"));
    EXPECT_EQ(Shapes::Turned(nullptr), nullptr);

    for (const Shape* s : Shapes::All()) {
        const Shape* t = s;
        // Outlines have 1, 2 or 4 orientations, and each of these divides 4, so four turns lead
        // back to the start. The steps between must keep the class, the cell count and the part of
        // the id before the dash.
        for (int i = 0; i < 4; ++i) {
            t = Shapes::Turned(t);
            EXPECT_EQ(t->Class, s->Class) << s->Id;
            EXPECT_EQ(t->Count, s->Count) << s->Id;
            EXPECT_EQ(t->Id.substr(0, t->Id.find('-')), s->Id.substr(0, s->Id.find('-'))) << s->Id;
        }
        EXPECT_EQ(t, s) << s->Id << " after four turns";
    }
}

TEST(ShapesTest, TurnedOfAShapeOutsideTheCatalogueIsItself) {
    // A five-cell outline that the catalogue lacks. Turned hands back the pointer it was given
    // rather than null, so the caller still has a usable shape.
    const Cell cells[] = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}};
    const Shape odd("odd-0", ShapeClass::Huge, cells);
    EXPECT_EQ(Shapes::Turned(&odd), &odd);
}

TEST(ShapeTest, PositionsAndCellLookups) {
    const Shape* ell = Shapes::Get("ell-0");
    EXPECT_EQ(ell->CellIndex(0, 1), -1);  // a gap in the bounding box
    // ell-0 has the cells (0, 0), (1, 0), (2, 0) and (2, 1), so the last one has index 3.
    EXPECT_EQ(ell->CellIndex(2, 1), 3);
    EXPECT_EQ(ell->CellIndex(5, 5), -1);

    EXPECT_EQ(ell->At(0, 0), ell->Mask);
    // 5 * 8 + 6 = 46. At three rows by two columns this is the last position that fits, filling
    // rows 5 to 7 and columns 6 and 7.
    EXPECT_EQ(ell->At(5, 6), ell->Mask << 46);
    EXPECT_EQ(ell->At(6, 0), 0u);  // would reach past row 7
    // A position off the board gives an empty mask instead of a shifted one. As an empty mask
    // overlaps nothing, it must not be read as a free place; InBounds tells the two apart.
    EXPECT_EQ(ell->At(0, -1), 0u);

    EXPECT_TRUE(ell->InBounds(5, 6));
    EXPECT_FALSE(ell->InBounds(6, 6));
    EXPECT_FALSE(ell->InBounds(5, 7));
    EXPECT_FALSE(ell->InBounds(-1, 0));
}

TEST(ShapeTest, EmptyShapeHasNoSize) {
    // With no cells there is no largest row or column, so the size has to come out as 0.
    const Shape none("none-0", ShapeClass::Small, {});
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(none.Height, 0);
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(none.Mask, 0u);
}

}  // namespace
}  // namespace Rimefold::Core
