#include "audio/synth/music_score.h"

namespace Rimefold {

void AddNote(MusicScore& score, Instrument instrument, float beat, float beats, float midi, float gain, float pan) {
    score.notes.push_back({instrument, beat, beats, midi, gain, pan});
}

void AddMelodyBar(MusicScore& score, int32_t bar, std::span<const MelodyNote> notes, float gain, float pan) {
    const float barStart = static_cast<float>(bar * score.beatsPerBar);
    for (const MelodyNote& note : notes) AddNote(score, Instrument::Bell, barStart + note.beat, note.beats, note.midi, gain, pan);
}

}  // namespace Rimefold
