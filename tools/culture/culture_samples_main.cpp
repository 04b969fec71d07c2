// Prints what every game language makes of the culture samples (loc/culture_samples.h), as JSON.
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/command_line/command_line.h"
#include "loc/culture_samples.h"

namespace {

constexpr const char* program = "rimefold-culture-samples";

int Run(int argc, char** argv) {
    using namespace Rimefold;
    CLI::App app(
        "Prints, as JSON, what every game language makes of a fixed set of numbers, counts and\n"
        "words; the browser test compares it with the browser build's answer.",
        program);
    CommandLine::Prepare(app);
    std::string wrong;
    switch (CommandLine::Parse(app, std::vector<std::string_view>(argv + 1, argv + argc), wrong)) {
        case CommandLine::Parsed::Help: std::fputs(app.help().c_str(), stdout); return 0;
        case CommandLine::Parsed::Version: CommandLine::PrintVersion(program); return 0;
        case CommandLine::Parsed::Wrong: return CommandLine::Misuse(program, wrong);
        case CommandLine::Parsed::Run: break;
    }
    std::puts(Rimefold::CultureSamples().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {  // a run that cannot go on says why rather than aborting
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
}
