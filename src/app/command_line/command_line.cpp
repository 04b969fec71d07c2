/*
 * Wraps CLI11 so that its refusals read as one plain sentence. Parse looks for help, then version,
 * then checks the raw arguments with CheckValues before CLI11 stores anything, and last asks
 * Leftover about what CLI11 did not take. That last step relies on Prepare having allowed extra
 * arguments. Only Misuse and PrintVersion print; the other functions return their message or throw
 * it.
 */
#include "app/command_line/command_line.h"

#include <cstdio>
#include <set>
#include <vector>

namespace Rimefold::CommandLine {
namespace {

constexpr std::size_t HelpColumn = 26;

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

bool IsVersion(std::string_view arg) { return arg == "--version"; }

// The option `name` of the selected command or of the program itself.
const CLI::Option* FindOption(const CLI::App& app, const CLI::App* command, const std::string& name) {
    // The command is asked first, so its own option wins over one of the same name in the program.
    if (command != nullptr) {
        if (const CLI::Option* o = command->get_option_no_throw(name)) return o;
    }
    return app.get_option_no_throw(name);
}

const CLI::App* CommandNamed(const CLI::App& app, std::string_view name) {
    // An empty filter lists every declared subcommand, whereas get_subcommands() without arguments
    // lists those found while parsing.
    for (const CLI::App* sub : app.get_subcommands({})) {
        if (sub->get_name() == name) return sub;
    }
    return nullptr;
}

// What CLI11 would misread or report in its own words: a flag given "=value", a value
// that is missing or is the next option's name, an option given twice.
std::string CheckValues(const CLI::App& app, std::span<const std::string_view> args) {
    const CLI::App* command = nullptr;
    std::set<const CLI::Option*> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The first argument that names a command selects it, and later ones do not change it.
        if (command == nullptr) command = CommandNamed(app, arg);
        if (!arg.starts_with("-")) continue;
        const std::size_t eq = arg.find('=');
        // Without '=' eq is npos and substr keeps the whole argument; "--games=5" gives "--games".
        const std::string name(arg.substr(0, eq));
        const CLI::Option* option = FindOption(app, command, name);
        // Unknown options pass here and are left for Leftover to word.
        if (option == nullptr) continue;
        // The set holds options, not spellings, so a short and a long name of one option count as
        // the same.
        if (!seen.insert(option).second) return name + " is given more than once";
        const bool takesValue = option->get_items_expected_min() > 0;
        if (!takesValue && eq != std::string_view::npos) return name + " takes no value";
        // "--seed=" has eq 6 and size 7, so it is refused. Without '=' the sum npos + 1 wraps to
        // 0, which never equals the size of an argument that starts with "-".
        if (takesValue && eq + 1 == arg.size()) return name + " needs a non-empty value";
        // Only a leading "--" marks the next argument as an option, so a value such as "-5" is let
        // through.
        if (takesValue && eq == std::string_view::npos && (i + 1 == args.size() || args[i + 1].starts_with("--")))
            return name + " needs a value";
        // Steps over the value, which must not be taken for a command or an option on the next
        // round.
        if (takesValue && eq == std::string_view::npos) ++i;
    }
    return {};
}

// Says which argument nobody took, and where an option belongs to another command.
std::string Leftover(const CLI::App& app) {
    // true also collects what the chosen subcommand left over. Only the first leftover is
    // reported.
    const std::vector<std::string> left = app.remaining(true);
    if (left.empty()) return {};
    const std::string& arg = left.front();
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (!arg.starts_with("-")) {
        if (chosen.empty() && !app.get_subcommands({}).empty()) return "unknown command '" + arg + "'";
        return "unexpected argument '" + arg + "'";
    }
    if (!chosen.empty()) {
        // The command knows this option, yet it was left over: it stood before the command's name.
        if (chosen.front()->get_option_no_throw(arg) != nullptr)
            return arg + " goes after the " + chosen.front()->get_name() + " command";
        for (const CLI::App* other : app.get_subcommands({})) {
            if (other != chosen.front() && other->get_option_no_throw(arg) != nullptr)
                return "the " + chosen.front()->get_name() + " command does not take " + arg;
        }
    }
    return "unknown option '" + arg + "'";
}

}  // namespace

void Prepare(CLI::App& app) {
    app.set_help_flag("-h,--help", "show this text");
    app.add_flag("--version")->description("show the version");
    // CLI11 would otherwise throw on an unknown argument; this way it is kept for Leftover.
    app.allow_extras();
    app.get_formatter()->column_width(HelpColumn);
}

Parsed Parse(CLI::App& app, std::span<const std::string_view> args, std::string& error) {
    for (std::string_view arg : args) {
        if (IsHelp(arg)) return Parsed::Help;
    }
    for (std::string_view arg : args) {
        if (IsVersion(arg)) return Parsed::Version;
    }
    error = CheckValues(app, args);
    if (!error.empty()) return Parsed::Wrong;
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
    try {
        // CallForHelp derives from ParseError, so its handler has to come first.
        app.parse(std::move(reversed));
    } catch (const CLI::CallForHelp&) {
        return Parsed::Help;
    } catch (const CLI::ParseError& e) {
        // A message thrown by Refuse in an option's callback arrives here too.
        error = e.what();
        return Parsed::Wrong;
    }
    error = Leftover(app);
    return error.empty() ? Parsed::Run : Parsed::Wrong;
}

int Misuse(std::string_view program, std::string_view error) {
    // A string_view need not end in a null character, so each one is printed with its length.
    std::fprintf(stderr, "%.*s: %.*s\nTry '%.*s --help'.\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(error.size()), error.data(), static_cast<int>(program.size()), program.data());
    return 2;
}

void PrintVersion(std::string_view program) {
    std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(), RIMEFOLD_VERSION);
}

void Refuse(std::string message) { throw CLI::ValidationError(std::move(message)); }

}  // namespace Rimefold::CommandLine
