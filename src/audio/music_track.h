// MusicTrack: the two music loops of the game.
#pragma once

namespace Rimefold {

enum class MusicTrack {
    Menu,  // the home screen and the levels map
    Game,  // the game screen
};

// "menu_music" or "game_music"; empty for a value outside the enumeration.
const char* MusicTrackName(MusicTrack track);

}  // namespace Rimefold
