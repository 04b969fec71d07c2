// Shapes: the fixed catalogue of 37 shapes, every distinct quarter turn of 15 outlines.
// Built once on first use and never changed; every pointer it hands out stays valid for
// the whole run. The order of All() and of each class list decides which shape a random
// draw picks, and the ids are stored in saves, so neither may change.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/shape.h"
#include "core/shape_class.h"

namespace Rimefold::Core {

class Shapes {
public:
    // One outline as drawn: rows split by "/", "#" a cell, "." a gap.
    struct Outline {
        std::string_view name;
        ShapeClass cls = ShapeClass::Small;
        std::string_view drawing;
    };

    static constexpr std::array<Outline, 15> Outlines = {{
        {"dot", ShapeClass::Small, "#"},
        {"duo", ShapeClass::Small, "##"},
        {"trio", ShapeClass::Medium, "###"},
        {"nook", ShapeClass::Medium, "##/#."},
        {"cube", ShapeClass::Medium, "##/##"},
        {"quad", ShapeClass::Large, "####"},
        {"ell", ShapeClass::Large, "#./#./##"},
        {"jay", ShapeClass::Large, ".#/.#/##"},
        {"tee", ShapeClass::Large, "###/.#."},
        {"zig", ShapeClass::Large, "##./.##"},
        {"zag", ShapeClass::Large, ".##/##."},
        {"penta", ShapeClass::Huge, "#####"},
        {"corner", ShapeClass::Huge, "###/#../#.."},
        {"slab", ShapeClass::Huge, "###/###"},
        {"block", ShapeClass::Huge, "###/###/###"},
    }};

    // Every shape in creation order: dot-0, duo-0, duo-1, trio-0, ... block-0.
    static std::span<const Shape* const> All();
    // The shapes of one class, in creation order.
    static std::span<const Shape* const> OfClass(ShapeClass c);
    // The shape with this id, or null when no shape has it.
    static const Shape* Get(std::string_view id);
    // The catalogue shape that is s turned a quarter clockwise; s itself when the turn
    // changes nothing (dot, cube, block) or s is not from the catalogue; null for null.
    static const Shape* Turned(const Shape* s);

private:
    friend struct Catalogue;

    static std::vector<Cell> Parse(std::string_view drawing);
    static std::vector<Cell> Normalize(std::vector<Cell> cells);
    static std::vector<Cell> TurnClockwise(std::span<const Cell> cells);
    static uint64_t MaskOf(std::span<const Cell> cells);
};

}  // namespace Rimefold::Core
