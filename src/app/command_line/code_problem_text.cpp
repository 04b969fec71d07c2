/*
 * Maps each decoding problem to a fixed sentence; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "app/command_line/code_problem_text.h"

namespace Rimefold::CommandLine {

std::string_view CodeProblemText(Core::CodeProblem problem) {
    switch (problem) {
        case Core::CodeProblem::None: return "the code reads";
        case Core::CodeProblem::Empty: return "the code is empty";
        case Core::CodeProblem::NotACode:
            return "this is not a Rimefold game code (they start with RF2-, or RF1- from older versions)";
        case Core::CodeProblem::NewerVersion: return "the code comes from a newer version of the game";
        case Core::CodeProblem::Damaged: return "the code is damaged or incomplete: copy it again, whole";
        case Core::CodeProblem::TooLong: return "the code is far longer than any game";
    }
    // The switch has no default, so a value outside the listed ones ends up here.
    return "the code cannot be read";
}

}  // namespace Rimefold::CommandLine
