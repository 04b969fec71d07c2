/*
 * Reads the board server's command line into a BoardOptions and writes its help text.
 * BoardCommandLine declares the options once, each bound to a field of the BoardOptions it is
 * given, and both ParseBoardOptions and BoardUsage build one over their own copy of the defaults.
 * Parsing therefore fills that copy directly, and an option left out keeps its default. The burst
 * limits have no option of their own and are worked out from the rates after a successful parse.
 */
#include "server/board_options.h"

#include <charconv>
#include <system_error>

#include "app/command_line/command_line.h"

namespace Rimefold::Board {
namespace {

// The whole text must be the number: "80x" stops before the end and is refused, as are an empty
// text, a leading plus or space, and a value too large for int32_t.
std::optional<int32_t> WholeNumber(std::string_view text, int32_t low, int32_t high) {
    int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || text.empty() || value < low || value > high) return std::nullopt;
    return value;
}

// The callback keeps a reference to into and the bare name pointer, so both must live until
// parsing is over; the callers pass string literals as names. Refuse must not return, because the
// line after it reads n.
void AddNumber(CLI::App& app, const char* name, std::string help, int32_t& into, int32_t low, int32_t high) {
    CommandLine::AddValue(app, name, "N", std::move(help), [&into, name, low, high](const std::string& v) {
        const std::optional<int32_t> n = WholeNumber(v, low, high);
        if (!n) {
            CommandLine::Refuse(std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high) + ", not '" + v + "'");
        }
        into = *n;
    });
}

struct BoardCommandLine {
    CLI::App app{
        "The daily board server: replays every submitted daily-challenge code and ranks\n"
        "only the scores the replay proves. Plain HTTP; put a TLS proxy in front of it.",
        "rimefold-board"};

    // The options write straight into o, which must outlive this object. The defaults named in the
    // help texts are typed by hand, so a changed default in BoardOptions needs its text changed
    // here too.
    explicit BoardCommandLine(BoardOptions& o) {
        CommandLine::Prepare(app);
        app.add_option("--host", o.host, "address to listen on (default 127.0.0.1: this machine only)")
            ->option_text("ADDRESS");
        AddNumber(app, "--port", "port to listen on (default 8787)", o.port, 1, 65535);
        app.add_option("--sqlite", o.sqlite, "the board's SQLite file (default board.sqlite)")->option_text("FILE");
        CommandLine::AddValue(app, "--postgres", "CONNINFO",
                              "keep the board in PostgreSQL instead, e.g. \"host=127.0.0.1 dbname=board\"\n"
                              "(passwords in ~/.pgpass or PGPASSFILE)",
                              [&o](const std::string& v) { o.postgres = v; });
        AddNumber(app, "--threads", "requests answered at once, and database connections (default 16)", o.threads, 1,
                  1024);
        app.add_option("--cors-origin", o.corsOrigins,
                       "an origin whose pages may call the API, e.g. https://play.example (repeatable)")
            ->option_text("ORIGIN");
        app.add_option("--nickname-words", o.nicknameWords, "file of words nicknames may not contain")
            ->option_text("FILE");
        app.add_option("--resources", o.resources, "the game's resource folder (its rules)")->option_text("DIR");
        AddNumber(app, "--player-rate", "requests a minute per player (default 12)", o.limits.playerPerMinute, 1,
                  1000000000);
        AddNumber(app, "--address-rate", "requests a minute per address (default 600)", o.limits.addressPerMinute, 1,
                  1000000000);
        app.add_flag("--behind-proxy", o.behindProxy,
                     "the peer is a reverse proxy: limit by the last X-Forwarded-For address");
        app.footer(
            "Exit status: 0 after a signal to stop (SIGINT, SIGTERM); 1 when it cannot start; 2 for a\n"
            "wrong argument.");
    }
};

}  // namespace

// Wrong arguments give no options, only the error. Help and version return early with their flag
// set, before the bursts are worked out.
ParsedBoardOptions ParseBoardOptions(std::span<const std::string_view> args, const BoardOptions& defaults) {
    BoardOptions options = defaults;
    BoardCommandLine line(options);
    std::string error;
    switch (CommandLine::Parse(line.app, args, error)) {
        case CommandLine::Parsed::Wrong: return {std::nullopt, std::move(error)};
        case CommandLine::Parsed::Help: options.help = true; return {options, {}};
        case CommandLine::Parsed::Version: options.version = true; return {options, {}};
        case CommandLine::Parsed::Run: break;
    }
    // Bursts follow the rates: half a minute's worth, at least a few.
    options.limits.playerBurst = std::max(3, options.limits.playerPerMinute / 2);
    // Addresses get a fifth of a minute's requests: 600 gives 120, and rates under 50 are lifted
    // to 10. Any bursts set in the defaults are overwritten here.
    options.limits.addressBurst = std::max(10, options.limits.addressPerMinute / 5);
    return {options, {}};
}

// Nothing is parsed; the parser is built over a throwaway copy just for its help text.
std::string BoardUsage(const BoardOptions& defaults) {
    BoardOptions options = defaults;
    BoardCommandLine line(options);
    return line.app.help();
}

}  // namespace Rimefold::Board
