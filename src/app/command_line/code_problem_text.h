// Why a game code given on a command line cannot be read, in a sentence for the terminal.
#pragma once

#include <string_view>

#include "core/game_code.h"

namespace Rimefold::CommandLine {

std::string_view CodeProblemText(Core::CodeProblem problem);

}  // namespace Rimefold::CommandLine
