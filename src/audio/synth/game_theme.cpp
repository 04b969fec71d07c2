// The game loop: livelier, in E minor at 112 beats per minute, 24 bars (about
// 51 seconds): a plucked eighth-note figure, a syncopated bass, soft kit and a
// bell melody that enters after a four-bar opening and climbs higher in a
// closing section before the loop returns to the opening.
#include <array>
#include <vector>

#include "audio/synth/music_score.h"

namespace Rimefold {
namespace {

constexpr int32_t Bars = 24;
constexpr int32_t ClosingBar = 16;  // first bar of the closing section

const std::array<Chord, Bars> Progression = {{
    {{55, 59, 62, 66}, 40},  // Em9
    {{52, 55, 59, 64}, 36},  // Cmaj7
    {{55, 59, 62, 67}, 43},  // G
    {{54, 57, 62, 66}, 42},  // D over F#
    {{55, 59, 62, 66}, 40},  // Em9
    {{52, 55, 59, 64}, 36},  // Cmaj7
    {{57, 60, 64, 67}, 45},  // Am7
    {{54, 59, 63, 66}, 47},  // B
    {{52, 55, 59, 64}, 36},  // Cmaj7
    {{55, 59, 62, 67}, 47},  // G over B
    {{57, 60, 64, 67}, 45},  // Am7
    {{55, 59, 64, 67}, 40},  // Em
    {{52, 55, 59, 64}, 36},  // Cmaj7
    {{54, 57, 62, 66}, 38},  // D
    {{54, 57, 59, 62}, 47},  // Bm7
    {{54, 59, 64, 66}, 47},  // Bsus4
    {{57, 60, 64, 67}, 45},  // Am7
    {{55, 59, 62, 66}, 40},  // Em9
    {{52, 55, 59, 64}, 36},  // Cmaj7
    {{54, 57, 62, 66}, 38},  // D
    {{57, 60, 64, 67}, 45},  // Am7
    {{54, 57, 59, 62}, 47},  // Bm7
    {{52, 55, 59, 64}, 36},  // Cmaj7
    {{54, 59, 63, 66}, 47},  // B, leading back to Em
}};

using Bar = std::vector<MelodyNote>;
const std::array<Bar, Bars> Melody = {{
    {},
    {},
    {},
    {},
    {{0, 83, 0.5f}, {0.5f, 86, 0.5f}, {1, 88, 1}, {2, 86, 0.5f}, {2.5f, 83, 1.5f}},
    {{0, 79, 0.5f}, {0.5f, 83, 0.5f}, {1, 81, 1}, {2, 79, 0.5f}, {2.5f, 76, 1.5f}},
    {{0, 76, 0.5f}, {0.5f, 79, 0.5f}, {1, 81, 0.5f}, {1.5f, 83, 1}, {2.5f, 81, 0.5f}, {3, 79, 1}},
    {{0, 78, 1.5f}, {1.5f, 81, 0.5f}, {2, 83, 2}},
    {{0, 88, 0.5f}, {0.5f, 86, 0.5f}, {1, 83, 1}, {2, 79, 1}, {3, 83, 1}},
    {{0, 86, 0.75f}, {0.75f, 83, 0.25f}, {1, 79, 1}, {2, 74, 2}},
    {{0, 76, 0.5f}, {0.5f, 79, 0.5f}, {1, 84, 1}, {2, 83, 0.5f}, {2.5f, 81, 1.5f}},
    {{0, 79, 1}, {1, 76, 1}, {2, 71, 2}},
    {{0, 83, 0.5f}, {0.5f, 84, 0.5f}, {1, 86, 1}, {2, 88, 1.5f}, {3.5f, 86, 0.5f}},
    {{0, 86, 1}, {1, 81, 0.5f}, {1.5f, 78, 0.5f}, {2, 81, 2}},
    {{0, 83, 0.5f}, {0.5f, 81, 0.5f}, {1, 78, 1}, {2, 74, 1}, {3, 78, 1}},
    {{0, 76, 1}, {1, 78, 1}, {2, 83, 2}},
    {{0, 88, 0.5f}, {0.5f, 86, 0.5f}, {1, 84, 0.5f}, {1.5f, 83, 0.5f}, {2, 81, 1}, {3, 84, 1}},
    {{0, 83, 1.5f}, {1.5f, 79, 0.5f}, {2, 78, 1}, {3, 79, 1}},
    {{0, 76, 0.5f}, {0.5f, 79, 0.5f}, {1, 83, 1}, {2, 88, 1.5f}, {3.5f, 86, 0.5f}},
    {{0, 86, 1}, {1, 81, 0.5f}, {1.5f, 83, 0.5f}, {2, 81, 2}},
    {{0, 84, 0.5f}, {0.5f, 83, 0.5f}, {1, 81, 1}, {2, 76, 1}, {3, 79, 1}},
    {{0, 78, 1}, {1, 81, 1}, {2, 86, 1.5f}, {3.5f, 83, 0.5f}},
    {{0, 83, 0.5f}, {0.5f, 84, 0.5f}, {1, 83, 0.5f}, {1.5f, 79, 0.5f}, {2, 76, 2}},
    {{0, 78, 1}, {1, 75, 1}, {2, 78, 1}, {3, 83, 1}},
}};

// Chord tones of the plucked figure, one per eighth note.
constexpr std::array<size_t, 8> FigureTones = {0, 1, 2, 3, 2, 1, 2, 3};

}  // namespace

MusicScore GameTheme() {
    MusicScore score;
    score.tempo = 112;
    score.bars = Bars;
    score.padCutoffHz = 2300;
    score.bellRing = 0.55f;
    score.reverbWet = 0.4f;
    score.shimmer = 0.18f;

    for (int32_t bar = 0; bar < score.bars; ++bar) {
        const float start = static_cast<float>(bar * score.beatsPerBar);
        const Chord& chord = Progression[static_cast<size_t>(bar)];
        AddPadChord(score, bar, chord, 0.24f);
        for (size_t i = 0; i < FigureTones.size(); ++i) {
            const float accent = i % 2 == 0 ? 0.2f : 0.14f;
            AddNote(score, Instrument::Pluck, start + 0.5f * static_cast<float>(i), 0.5f, chord.pad[FigureTones[i]] + 12,
                    accent, i % 2 == 0 ? -0.4f : 0.4f);
        }

        // Bass: root, a pushed root, the fifth and the octave.
        AddNote(score, Instrument::Bass, start, 0.75f, chord.bass, 0.6f);
        AddNote(score, Instrument::Bass, start + 1.5f, 0.5f, chord.bass, 0.45f);
        AddNote(score, Instrument::Bass, start + 2.5f, 0.5f, chord.bass + 7, 0.45f);
        AddNote(score, Instrument::Bass, start + 3.5f, 0.5f, chord.bass + 12, 0.35f);

        // Kit: kick on one and three (with a push into three every other bar),
        // brushes on two and four, hats on the off-beats, a quiet shaker.
        AddNote(score, Instrument::Kick, start, 1, 0, 0.55f);
        AddNote(score, Instrument::Kick, start + 2, 1, 0, 0.45f);
        if (bar % 2 == 1) AddNote(score, Instrument::Kick, start + 1.75f, 1, 0, 0.25f);
        AddNote(score, Instrument::Snare, start + 1, 1, 0, 0.22f, -0.1f);
        AddNote(score, Instrument::Snare, start + 3, 1, 0, 0.22f, -0.1f);
        for (int32_t eighth = 0; eighth < 8; ++eighth) {
            if (eighth % 2 == 1) AddNote(score, Instrument::Hat, start + 0.5f * static_cast<float>(eighth), 0.25f, 0, 0.2f, 0.25f);
        }
        for (int32_t sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const float gain = sixteenth % 4 == 2 ? 0.1f : 0.05f;
            AddNote(score, Instrument::Shaker, start + 0.25f * static_cast<float>(sixteenth), 0.25f, 0, gain, -0.3f);
        }

        // The closing section lifts each bar with a brush pickup and a high glass accent.
        if (bar >= ClosingBar) {
            AddNote(score, Instrument::Snare, start + 3.5f, 0.5f, 0, 0.1f, 0.2f);
            AddNote(score, Instrument::Glass, start + 3.5f, 0.5f, chord.pad[3] + 24, 0.07f, bar % 2 == 0 ? 0.5f : -0.5f);
        }

        AddMelodyBar(score, bar, Melody[static_cast<size_t>(bar)], 0.5f, 0.1f);
        // The opening bars carry high glass answers instead of the melody.
        if (bar < 4) {
            AddNote(score, Instrument::Glass, start + 0.5f, 1, chord.pad[3] + 24, 0.16f, 0.45f);
            AddNote(score, Instrument::Glass, start + 2.5f, 1, chord.pad[1] + 24, 0.13f, -0.45f);
        }
    }
    return score;
}

}  // namespace Rimefold
