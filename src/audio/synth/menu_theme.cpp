// The menu loop: a calm, frosty piece in D major at 76 beats per minute,
// 16 bars (about 50 seconds): warm pads, a music-box melody, a round bass, a
// slow harp figure and the softest brushes.
#include <array>
#include <vector>

#include "audio/synth/music_score.h"

namespace Rimefold {
namespace {

constexpr int32_t Bars = 16;

const std::array<Chord, Bars> Progression = {{
    {{54, 57, 61, 64}, 38},  // Dmaj9
    {{54, 57, 62, 64}, 47},  // Bm11
    {{54, 57, 59, 62}, 43},  // Gmaj9
    {{52, 57, 59, 62}, 45},  // Asus4 add9
    {{54, 57, 61, 64}, 42},  // Dmaj7 over F#
    {{55, 59, 62, 66}, 40},  // Em9
    {{55, 59, 62, 66}, 43},  // Gmaj7
    {{52, 57, 61, 64}, 45},  // A
    {{57, 61, 62, 66}, 47},  // Bm9
    {{54, 57, 59, 62}, 43},  // Gmaj9
    {{54, 57, 61, 64}, 38},  // Dmaj9
    {{52, 57, 61, 64}, 45},  // A
    {{52, 55, 59, 62}, 40},  // Em7
    {{54, 57, 61, 64}, 42},  // F#m7
    {{55, 59, 61, 66}, 43},  // Gmaj7#11
    {{52, 57, 59, 62}, 45},  // Asus4, leading back to D
}};

using Bar = std::vector<MelodyNote>;
const std::array<Bar, Bars> Melody = {{
    {{0, 78, 1.5f}, {1.5f, 81, 0.5f}, {2, 76, 2}},
    {{0, 74, 1}, {1, 78, 1}, {2, 83, 1.5f}, {3.5f, 81, 0.5f}},
    {{0, 79, 1.5f}, {1.5f, 78, 0.5f}, {2, 74, 2}},
    {{0, 76, 1}, {1, 81, 1}, {2, 76, 2}},
    {{0, 78, 1.5f}, {1.5f, 81, 0.5f}, {2, 86, 2}},
    {{0, 83, 1}, {1, 81, 1}, {2, 79, 1}, {3, 78, 1}},
    {{0, 79, 1.5f}, {1.5f, 83, 0.5f}, {2, 81, 2}},
    {{0, 76, 1}, {1, 73, 1}, {2, 76, 2}},
    {{0, 85, 1.5f}, {1.5f, 83, 0.5f}, {2, 78, 2}},
    {{0, 81, 1}, {1, 79, 1}, {2, 78, 1}, {3, 74, 1}},
    {{0, 76, 1.5f}, {1.5f, 78, 0.5f}, {2, 81, 2}},
    {{0, 85, 1}, {1, 88, 1}, {2, 85, 2}},
    {{0, 83, 1.5f}, {1.5f, 79, 0.5f}, {2, 76, 2}},
    {{0, 81, 1}, {1, 78, 1}, {2, 73, 2}},
    {{0, 79, 1}, {1, 78, 1}, {2, 74, 1}, {3, 76, 1}},
    {{0, 76, 3}},
}};

}  // namespace

MusicScore MenuTheme() {
    MusicScore score;
    score.tempo = 76;
    score.bars = Bars;
    score.padCutoffHz = 1900;
    score.bellRing = 0.9f;
    score.reverbWet = 0.6f;
    score.shimmer = 0.22f;

    for (int32_t bar = 0; bar < score.bars; ++bar) {
        const float start = static_cast<float>(bar * score.beatsPerBar);
        const Chord& chord = Progression[static_cast<size_t>(bar)];
        AddPadChord(score, bar, chord, 0.36f);
        AddNote(score, Instrument::Bass, start, 2.5f, chord.bass, 0.55f);
        AddNote(score, Instrument::Bass, start + 2.5f, 1.5f, chord.bass + 7, 0.35f);

        // A slow harp figure through the chord, an octave up.
        constexpr std::array<float, 4> figureBeats = {0.5f, 1.5f, 2.5f, 3.5f};
        constexpr std::array<size_t, 4> figureTones = {0, 2, 1, 3};
        for (size_t i = 0; i < figureBeats.size(); ++i) {
            AddNote(score, Instrument::Pluck, start + figureBeats[i], 1, chord.pad[figureTones[i]] + 12, 0.16f,
                    i % 2 == 0 ? 0.35f : -0.35f);
        }

        // Snowflakes: a soft high twinkle from the chord every other bar.
        if (bar % 2 == 1) {
            AddNote(score, Instrument::Glass, start + 3.5f, 1, chord.pad[2] + 24, 0.1f, bar % 4 == 1 ? 0.5f : -0.5f);
        }

        AddMelodyBar(score, bar, Melody[static_cast<size_t>(bar)], 0.5f, 0.1f);

        // Brushes from the fifth bar: a breath of rhythm, never a beat.
        if (bar >= 4) {
            AddNote(score, Instrument::Kick, start, 1, 0, 0.3f);
            for (int32_t eighth = 0; eighth < 8; ++eighth) {
                const float gain = eighth % 2 == 1 ? 0.15f : 0.08f;
                AddNote(score, Instrument::Shaker, start + 0.5f * static_cast<float>(eighth), 0.5f, 0, gain, 0.3f);
            }
            AddNote(score, Instrument::Snare, start + 2, 1, 0, 0.12f, -0.1f);
        }
    }
    // A high sparkle at the top of each four-bar phrase.
    for (int32_t phrase = 0; phrase < score.bars / 4; ++phrase) {
        AddNote(score, Instrument::Glass, static_cast<float>(phrase * 16), 2, 93, 0.18f, -0.4f);
        AddNote(score, Instrument::Glass, static_cast<float>(phrase * 16) + 0.5f, 2, 100, 0.12f, 0.4f);
    }
    return score;
}

}  // namespace Rimefold
