// LabOptions: what one run of rimefold-levels was asked to do, read from its command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Rimefold {

enum class LabCommand { Help, Version, Check, Play, Report };

struct LabOptions {
    LabCommand command = LabCommand::Help;
    std::string pack;           // level pack file; empty means the shipped pack
    int32_t runs = 200;         // games per level and skill
    double skill = 1.0;         // bot skill of play, and the first skill of report
    double secondSkill = 0.5;   // the weaker skill drawn beside it in report
    int32_t threads = 0;        // 0: one per hardware thread; results never depend on it
    std::string csv = "levels.csv";
    std::string chart = "levels.svg";
};

struct LabOptionsResult {
    std::optional<LabOptions> options;  // nothing when the arguments are wrong
    std::string error;                  // why, in a sentence for the person at the terminal
};

// Reads the arguments after the program name. Unknown commands or options, missing or
// malformed values, and options that the command does not take are errors.
LabOptionsResult ParseLabOptions(std::span<const std::string_view> args);

// The --help text.
std::string LabUsage();

}  // namespace Rimefold
