// Reading a program's arguments with CLI11 the same way in every program of the game.
// The rules it adds to CLI11's own: "-h"/"--help" wins wherever it stands (before any
// value is checked), then "--version"; a value never starts with "--" (so "--data-dir
// --window 540x960" is a missing value, not a folder named "--window"), a flag refuses
// "=value", an option given twice is refused, and every refusal is one sentence naming
// the argument, for the caller to hand to Misuse.
#pragma once

#include <CLI/CLI.hpp>

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Rimefold::CommandLine {

enum class Parsed { Run, Help, Version, Wrong };

// A CLI11 application with the game's conventions: "-h,--help" ("show this text") and
// "--version", unknown arguments reported by Parse, option names in a column 26
// characters wide. Make subcommands after this call, so they inherit it.
void Prepare(CLI::App& app);

// Reads `args` (the arguments after the program name) into what `app`'s options are
// bound to. On Parsed::Wrong, `error` says why.
Parsed Parse(CLI::App& app, std::span<const std::string_view> args, std::string& error);

// Prints "program: error" and "Try 'program --help'." on stderr; returns the exit status 2.
int Misuse(std::string_view program, std::string_view error);

// Prints "program 0.1.0" (the game's version) on stdout.
void PrintVersion(std::string_view program);

// From an option's callback: refuses its value with exactly this message.
[[noreturn]] void Refuse(std::string message);

// Adds an option whose value `read` checks and stores; `shown` names the value in the help.
template <typename Read>
void AddValue(CLI::App& command, const char* name, const char* shown, std::string help, Read read) {
    command.add_option_function<std::string>(name, read, std::move(help))->option_text(shown);
}

}  // namespace Rimefold::CommandLine
