/*
 * Turns bar-relative chords and melodies into notes whose beats count from the start of the loop;
 * both helpers end in AddNote, which appends in call order and neither sorts nor clips to the
 * loop's length.
 */
#include "audio/synth/music_score.h"

namespace Rimefold {

void AddNote(MusicScore& score, Instrument instrument, float beat, float beats, float midi, float gain, float pan) {
    score.notes.push_back({instrument, beat, beats, midi, gain, pan});
}

void AddPadChord(MusicScore& score, int32_t bar, const Chord& chord, float gain) {
    const float barStart = static_cast<float>(bar * score.beatsPerBar);
    for (size_t i = 0; i < chord.pad.size(); ++i) {
        // Each tone sits 0.2 further right: four tones land at -0.3, -0.1, 0.1 and 0.3.
        const float pan = -0.3f + 0.2f * static_cast<float>(i);
        AddNote(score, Instrument::Pad, barStart, static_cast<float>(score.beatsPerBar), chord.pad[i], gain, pan);
    }
}

void AddMelodyBar(MusicScore& score, int32_t bar, std::span<const MelodyNote> notes, float gain, float pan) {
    const float barStart = static_cast<float>(bar * score.beatsPerBar);
    for (const MelodyNote& note : notes) {
        AddNote(score, Instrument::Bell, barStart + note.beat, note.beats, note.midi, gain, pan);
        // The double takes the mirrored side: a bell at 0.2 gets its glass at -0.2.
        if (score.shimmer > 0) AddNote(score, Instrument::Glass, barStart + note.beat, note.beats, note.midi + 12, gain * score.shimmer, -pan);
    }
}

}  // namespace Rimefold
