// MusicScore: a loop of music written as notes on beats, which the music
// synthesiser renders. A note may ring past the end of the loop; its tail is
// heard again at the loop's start, so the loop repeats without a seam.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Rimefold {

enum class Instrument {
    Pad,     // held chords
    Bell,    // the melody
    Glass,   // high sparkles
    Pluck,   // arpeggios
    Bass,
    Kick,
    Snare,   // a soft brush
    Hat,
    Shaker,
};

struct ScoreNote {
    Instrument instrument = Instrument::Pad;
    float beat = 0;     // from the start of the loop
    float beats = 1;    // held length
    float midi = 60;    // pitch as a MIDI note number; unused by the drums
    float gain = 1;
    float pan = 0;
};

struct MusicScore {
    float tempo = 90;     // beats per minute
    int32_t bars = 16;
    int32_t beatsPerBar = 4;
    float padCutoffHz = 1500;
    float bellRing = 0.9f;  // seconds for the melody's bells to fall by 1/e
    float reverbWet = 0.5f;
    float shimmer = 0;      // level of a glass double an octave above the melody, as a share of it
    std::vector<ScoreNote> notes;

    double SecondsPerBeat() const { return 60.0 / tempo; }
    double LoopSeconds() const { return SecondsPerBeat() * bars * beatsPerBar; }
};

// A bar's harmony: the pad's voicing and the bass's root.
struct Chord {
    std::vector<float> pad;
    float bass = 40;
};

// A melody note within one bar: beat in the bar, pitch, length in beats.
struct MelodyNote {
    float beat = 0;
    float midi = 72;
    float beats = 1;
};

// Writing helpers shared by the themes.
void AddNote(MusicScore& score, Instrument instrument, float beat, float beats, float midi, float gain, float pan = 0);
// Holds the bar's chord on the pad for the whole bar, its tones spread from left to right.
void AddPadChord(MusicScore& score, int32_t bar, const Chord& chord, float gain);
void AddMelodyBar(MusicScore& score, int32_t bar, std::span<const MelodyNote> notes, float gain, float pan = 0);

// The two loops of the game.
MusicScore MenuTheme();
MusicScore GameTheme();

}  // namespace Rimefold
