// Game codes that come into the game: pasted from the clipboard on the home screen, or
// given with --replay. A code with moves is offered as a replay to watch or a deal to
// play; one without moves ("play this seed") as a deal to play; anything else is
// refused in a toast that says why, a daily challenge of a later day included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_code.h"

namespace Rimefold {

class GameScreen;

namespace SharedGames {

// The string-table key that tells the player why a code cannot be used.
std::string_view ProblemKey(Core::CodeProblem problem);

// Reads `text` and asks the player what to do with it (a confirmation popup), or shows
// why it cannot be read.
void Offer(GameScreen& game, std::string_view text);

// Plays a fresh game on `seed`; over a Classic game in progress of the player's own it
// asks first, as a restart does.
void PlayDeal(GameScreen& game, uint64_t seed);

// Goes straight to the game: the replay of a code with moves, else its deal.
// `text` must decode (the caller checked it).
void Start(GameScreen& game, std::string_view text);

}  // namespace SharedGames
}  // namespace Rimefold
