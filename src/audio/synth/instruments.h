// Instruments of the synthesiser: each adds one note into a buffer (mono or
// stereo) at the note's start time, clipping nothing and allocating nothing.
// Of a buffer that holds a stretch of a longer sound, only that stretch is written.
// Partials are kept below MaxPartialHz so that clips stay free of aliasing even
// when a voice plays them back sped up.
#pragma once

#include <cstdint>
#include <span>

#include "audio/synth/pcm_buffer.h"

namespace Rimefold {

// Highest partial the synthesiser makes: the Nyquist limit divided by the
// highest playback pitch the game asks for (1.6), with some room left.
inline constexpr float MaxPartialHz = 12000.0f;

struct Note {
    double start = 0;    // seconds
    double length = 0.5; // seconds the note is held (struck notes ring on past it)
    float frequency = 440.0f;
    float gain = 1.0f;
    float pan = 0.0f;    // -1 left … 1 right; ignored in mono
};

// One sine component of a struck timbre: frequency ratio, level and ring time
// (seconds to fall by 1/e).
struct Partial {
    float ratio = 1;
    float level = 1;
    float ring = 1;
};

// The equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midi);

// Equal-power panning gains; a mono buffer uses only `left`.
struct PanGains {
    float left = 1;
    float right = 1;
};
PanGains PanFor(const PcmBuffer& out, float pan);

// Adds one sample of a voice at `frame`; frames outside the buffer are dropped.
inline void Put(PcmBuffer& out, int64_t frame, float value, PanGains pan) {
    frame -= out.firstFrame;
    if (frame < 0 || frame >= out.Frames()) return;
    if (out.channels == 1) {
        out.samples[static_cast<size_t>(frame)] += value;
        return;
    }
    const size_t at = static_cast<size_t>(frame) * 2;
    out.samples[at] += value * pan.left;
    out.samples[at + 1] += value * pan.right;
}

// A struck or plucked tone made of sine partials (bells, glass, music box,
// marimba): a soft attack of `attack` seconds, then every partial rings out.
// The note's length bounds nothing: partials ring until they fade below -60 dB.
// Uses the first 8 partials of the timbre at most.
void AddStruck(PcmBuffer& out, const Note& note, std::span<const Partial> timbre, double attack = 0.002);

// A warm held chord tone: two detuned band-limited saws per channel through a
// gentle low-pass, slow attack and release.
void AddPad(PcmBuffer& out, const Note& note, float cutoffHz, double attack = 0.6, double release = 1.2);

// A round bass: sine with a little second harmonic, soft attack, long decay.
void AddBass(PcmBuffer& out, const Note& note);

// A soft horn for fanfares: detuned saws through a low-pass that opens on the attack.
void AddHorn(PcmBuffer& out, const Note& note);

// A tone gliding from `note.frequency` to `toHz` over `note.length` seconds
// (fast first, settling at the end), with a few soft harmonics; it rises over
// `attack` and falls with time constant `ring`. For blips, pops and bloops.
void AddGlide(PcmBuffer& out, const Note& note, float toHz, double attack, double ring, float brightness);

// A soft kick: a sine whose pitch falls quickly from 120 Hz to 48 Hz.
void AddKick(PcmBuffer& out, double start, float gain);

enum class NoiseShape { BandPass, HighPass };

// Filtered noise: hats, shakers, soft snares, ice crackle and whooshes.
struct NoiseHit {
    double start = 0;
    double attack = 0.002;
    double ring = 0.05;       // decay time constant
    double length = 0.3;      // hard end, faded over its last few milliseconds
    float fromHz = 4000;      // filter centre at the start …
    float toHz = 4000;        // … and at the end of `length`, moving exponentially
    float q = 1.0f;
    NoiseShape shape = NoiseShape::BandPass;
    float topHz = 9000;       // a gentle low-pass over everything, taking the hiss off
    float gain = 1.0f;
    float pan = 0.0f;
    uint32_t seed = 1;
};
void AddNoise(PcmBuffer& out, const NoiseHit& hit);

}  // namespace Rimefold
