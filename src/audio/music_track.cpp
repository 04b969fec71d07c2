/*
 * Maps a music track to the name its clip is given.
 */
#include "audio/music_track.h"

namespace Rimefold {

const char* MusicTrackName(MusicTrack track) {
    switch (track) {
        case MusicTrack::Menu: return "menu_music";
        case MusicTrack::Game: return "game_music";
    }
    return "";
}

}  // namespace Rimefold
