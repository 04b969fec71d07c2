// rimefold-loop-levels FILE: measures the music loops as this build's synthesiser makes
// them and writes their levels to FILE, for the browser build's data package. Run by
// the browser build itself (under Node.js), so the levels are the browser's own to the bit.
#include <cstdio>

#include "audio/loop_levels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: rimefold-loop-levels FILE\n", stderr);
        return 2;
    }
    using namespace Rimefold;
    if (!WriteLoopLevels(argv[1], MeasureLoopLevel(MusicTrack::Menu), MeasureLoopLevel(MusicTrack::Game))) {
        std::fprintf(stderr, "rimefold-loop-levels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
