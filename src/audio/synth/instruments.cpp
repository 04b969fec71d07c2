/*
 * Turns notes and noise hits into samples that are summed into a shared buffer. Each voice takes
 * the same path: FrameOf gives its absolute start frame, FramesLeft bounds the loop, an oscillator
 * or noise source is shaped by an envelope and in some voices by filters, and Put places the
 * result. The loop begins at the note's own first frame even when the buffer starts later, because
 * phases, filters and levels are carried from frame to frame. That way a stretch of a longer sound
 * continues its notes correctly.
 */
#include "audio/synth/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "audio/synth/envelope.h"
#include "audio/synth/filters.h"
#include "audio/synth/noise.h"

namespace Rimefold {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// A sine oscillator by rotating a unit vector: one complex multiply per sample.
// Renormalise() now and then keeps the vector on the unit circle.
class Rotor {
public:
    Rotor() = default;
    // The vector turns by one sample's angle. At a quarter of the sample rate c_ is 0 and s_ is 1,
    // so Next gives 1, 0, -1, 0: the first output is already one step into the sine.
    Rotor(double hz, double sampleRate)
        : c_(static_cast<float>(std::cos(TwoPi * hz / sampleRate))), s_(static_cast<float>(std::sin(TwoPi * hz / sampleRate))) {}

    float Next() {
        // The new real part waits in a local because the next line still needs the old re_.
        const float re = re_ * c_ - im_ * s_;
        im_ = re_ * s_ + im_ * c_;
        re_ = re;
        return im_;
    }

    void Renormalise() {
        const float n = 1.0f / std::sqrt(re_ * re_ + im_ * im_);
        re_ *= n;
        im_ *= n;
    }

private:
    float c_ = 1, s_ = 0;
    float re_ = 1, im_ = 0;
};

// A band-limited rising saw (polyBLEP corrected at its reset).
class Saw {
public:
    Saw(double hz, double sampleRate, double phase) : step_(static_cast<float>(hz / sampleRate)), phase_(static_cast<float>(phase)) {}

    // The raw ramp runs from -1 to 1. Within one step of the reset a parabola bends both sides to
    // meet at 0, so t = 0 gives -1 + 1 = 0 and the sudden jump by 2 is gone.
    float Next() {
        const float t = phase_;
        float v = 2.0f * t - 1.0f;
        if (t < step_) {
            const float x = t / step_;
            v -= x + x - x * x - 1.0f;
        } else if (t > 1.0f - step_) {
            const float x = (t - 1.0f) / step_;
            v -= x * x + x + x + 1.0f;
        }
        phase_ += step_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return v;
    }

private:
    float step_;
    float phase_;
};

// The result counts from the start of the whole sound, not of the buffer; Put subtracts
// firstFrame.
int64_t FrameOf(const PcmBuffer& out, double seconds) {
    return static_cast<int64_t>(std::llround(seconds * out.sampleRate));
}

// Frames from `first` up to the buffer's end, at most `wanted`.
int64_t FramesLeft(const PcmBuffer& out, int64_t first, int64_t wanted) {
    // first may lie before the buffer: with firstFrame 1000, 500 frames and first 800, up to 700
    // frames run and Put drops the first 200. A note starting past the end gets 0.
    return std::clamp<int64_t>(out.firstFrame + out.Frames() - first, 0, wanted);
}

}  // namespace

float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

PanGains PanFor(const PcmBuffer& out, float pan) {
    if (out.channels == 1) return {1.0f, 0.0f};
    // The pan range maps to an angle from 0 to a quarter turn, so the squares of the two gains add
    // up to 1; the centre gives about 0.707 on each side. AddPad relies on the clamp when it
    // spreads its sides by 0.6.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> * 0.25f;
    return {std::cos(angle), std::sin(angle)};
}

void AddStruck(PcmBuffer& out, const Note& note, std::span<const Partial> timbre, double attack) {
    // All partials advance together so that each output frame is touched once.
    constexpr size_t MaxPartials = 8;
    const int64_t first = FrameOf(out, note.start);
    const double rate = out.sampleRate;
    std::array<Rotor, MaxPartials> rotors{};
    std::array<float, MaxPartials> levels{}, falls{};
    size_t count = 0;
    double longest = 0;
    // The cut to eight comes before the checks below, so a skipped partial still uses up a place.
    for (const Partial& partial : timbre.first(std::min(MaxPartials, timbre.size()))) {
        const double hz = note.frequency * partial.ratio;
        if (hz >= MaxPartialHz || partial.level <= 0) continue;
        // The floor keeps a ring time of zero from causing a division by zero in the fall factor.
        const double ring = std::max(0.005f, partial.ring);
        rotors[count] = Rotor(hz, rate);
        levels[count] = note.gain * partial.level;
        falls[count] = static_cast<float>(std::exp(-1.0 / (ring * rate)));
        longest = std::max(longest, ring * 6.9);  // to -60 dB
        ++count;
    }
    const PanGains pan = PanFor(out, note.pan);
    const auto frames = FramesLeft(out, first, static_cast<int64_t>(longest * rate));
    const int64_t attackFrames = static_cast<int64_t>(attack * rate);
    const float silent = note.gain * 0.001f;  // -60 dB
    for (int64_t i = 0; i < frames && count > 0; ++i) {
        if (i % 256 == 0) {
            // Partials that have rung out leave the bank (the last one takes their place).
            for (size_t p = 0; p < count;) {
                // After a swap p stays where it is, since the partial moved into its place has not
                // been tested yet. Once count reaches 0 the outer loop ends early.
                if (levels[p] < silent) {
                    --count;
                    rotors[p] = rotors[count];
                    levels[p] = levels[count];
                    falls[p] = falls[count];
                } else {
                    rotors[p].Renormalise();
                    ++p;
                }
            }
        }
        float v = 0;
        for (size_t p = 0; p < count; ++p) {
            v += rotors[p].Next() * levels[p];
            levels[p] *= falls[p];
        }
        if (i < attackFrames) v *= SoftRise(static_cast<double>(i), static_cast<double>(attackFrames));
        Put(out, first + i, v, pan);
    }
}

void AddPad(PcmBuffer& out, const Note& note, float cutoffHz, double attack, double release) {
    const Adsr envelope{attack, 1.5, 0.8f, release};
    const int64_t first = FrameOf(out, note.start);
    const double rate = out.sampleRate;
    const auto frames = FramesLeft(out, first, static_cast<int64_t>(envelope.Duration(note.length) * rate));
    const double cents = 0.0045;  // about 8 cents of detune between the two saws
    // Different start phases keep the four saws from resetting together at the first frame. The
    // right pair mirrors the detuning of the left, so the two sides drift against each other.
    Saw leftA(note.frequency * (1.0 - cents), rate, 0.0), leftB(note.frequency * (1.0 + cents * 0.7), rate, 0.37);
    Saw rightA(note.frequency * (1.0 + cents), rate, 0.61), rightB(note.frequency * (1.0 - cents * 0.7), rate, 0.13);
    const float rateF = static_cast<float>(rate);
    StateVariableFilter left(cutoffHz, 0.6f, rateF), right(cutoffHz, 0.6f, rateF);
    const PanGains leftPan = PanFor(out, note.pan - 0.6f), rightPan = PanFor(out, note.pan + 0.6f);
    // The envelope moves slowly: evaluate it every EnvelopeStep frames and interpolate.
    constexpr int64_t EnvelopeStep = 32;
    float levelFrom = 0, levelTo = 0;
    for (int64_t i = 0; i < frames; ++i) {
        if (i % EnvelopeStep == 0) {
            levelFrom = levelTo;
            // The level is taken at the end of the step being interpolated: frame 40 lies a
            // quarter of the way from the level at frame 32 to the level at frame 64.
            levelTo = note.gain * 0.25f * envelope.Level(static_cast<double>(i + EnvelopeStep) / rate, note.length);
            if (i == 0) levelFrom = 0;
        }
        const float along = static_cast<float>(i % EnvelopeStep) / EnvelopeStep;
        const float level = levelFrom + (levelTo - levelFrom) * along;
        const float l = left.Process(leftA.Next() + leftB.Next()).low * level;
        const float r = right.Process(rightA.Next() + rightB.Next()).low * level;
        if (out.channels == 1) {
            Put(out, first + i, 0.5f * (l + r), leftPan);
        } else {
            Put(out, first + i, l, leftPan);
            Put(out, first + i, r, rightPan);
        }
    }
}

void AddBass(PcmBuffer& out, const Note& note) {
    const Adsr envelope{0.012, 0.35, 0.55f, 0.12};
    const int64_t first = FrameOf(out, note.start);
    const double rate = out.sampleRate;
    const PanGains pan = PanFor(out, note.pan);
    const auto frames = FramesLeft(out, first, static_cast<int64_t>(envelope.Duration(note.length) * rate));
    Rotor fundamental(note.frequency, rate), second(note.frequency * 2.0, rate), third(note.frequency * 3.0, rate);
    for (int64_t i = 0; i < frames; ++i) {
        if (i % 256 == 0) {
            fundamental.Renormalise();
            second.Renormalise();
            third.Renormalise();
        }
        const double t = static_cast<double>(i) / rate;
        const float level = note.gain * envelope.Level(t, note.length);
        // The harmonics start at 0.3 and sink towards 0.12 with a time constant of 80 ms, so the
        // onset is brighter than the held tone.
        const float brightness = 0.12f + 0.18f * static_cast<float>(std::exp(-t / 0.08));
        const float v = fundamental.Next() + brightness * second.Next() + 0.4f * brightness * third.Next();
        Put(out, first + i, v * level, pan);
    }
}

void AddHorn(PcmBuffer& out, const Note& note) {
    const Adsr envelope{0.025, 0.25, 0.7f, 0.1};
    const int64_t first = FrameOf(out, note.start);
    const double rate = out.sampleRate;
    const PanGains pan = PanFor(out, note.pan);
    const auto frames = FramesLeft(out, first, static_cast<int64_t>(envelope.Duration(note.length) * rate));
    Saw a(note.frequency * 0.997, rate, 0.0), b(note.frequency * 1.003, rate, 0.5);
    StateVariableFilter filter(800.0f, 0.7f, static_cast<float>(rate));
    StateVariableFilter smooth(5000.0f, 0.5f, static_cast<float>(rate));
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Tune computes a tangent, so the cutoff moves only every 16 frames. For a 440 Hz note it
        // starts at 528 Hz, is near 2350 Hz after 50 ms and settles around 1620 Hz. Frame 0
        // already retunes, so the 800 Hz given above never shapes a sample.
        if (i % 16 == 0) {
            const float open = SoftRise(t, 0.05) * static_cast<float>(0.55 + 0.45 * std::exp(-t / 0.25));
            filter.Tune(note.frequency * (1.2f + 4.5f * open), 0.7f);
        }
        const float level = note.gain * 0.35f * envelope.Level(t, note.length);
        Put(out, first + i, smooth.Process(filter.Process(a.Next() + b.Next()).low).low * level, pan);
    }
}

void AddGlide(PcmBuffer& out, const Note& note, float toHz, double attack, double ring, float brightness) {
    const int64_t first = FrameOf(out, note.start);
    const double rate = out.sampleRate;
    const PanGains pan = PanFor(out, note.pan);
    const auto frames = FramesLeft(out, first, static_cast<int64_t>((attack + ring * 7.0) * rate));
    // At least one frame, so that a length of zero reaches toHz at the second frame instead of
    // dividing 0 by 0.
    const double glideFrames = std::max(1.0, note.length * rate);
    double phase = 0;
    for (int64_t i = 0; i < frames; ++i) {
        const double along = std::min(1.0, static_cast<double>(i) / glideFrames);
        // The glide moves by ratio along an eased exponent: from 400 to 800 Hz, half the time
        // gives exponent 0.75 and about 673 Hz. Both frequencies must be above zero.
        const double hz = note.frequency * std::pow(toHz / note.frequency, 1.0 - (1.0 - along) * (1.0 - along));
        // Summing the phase keeps the wave continuous while the frequency changes; computing it
        // from hz times the elapsed time would not.
        phase += TwoPi * hz / rate;
        float v = static_cast<float>(std::sin(phase));
        if (hz * 2.0 < MaxPartialHz) v += brightness * 0.5f * static_cast<float>(std::sin(2.0 * phase));
        if (hz * 3.0 < MaxPartialHz) v += brightness * 0.2f * static_cast<float>(std::sin(3.0 * phase));
        const float level = note.gain * Strike(static_cast<double>(i) / rate, attack, ring);
        Put(out, first + i, v * level, pan);
    }
}

void AddKick(PcmBuffer& out, double start, float gain) {
    const int64_t first = FrameOf(out, start);
    const double rate = out.sampleRate;
    const PanGains pan = PanFor(out, 0.0f);
    const auto frames = FramesLeft(out, first, static_cast<int64_t>(0.35 * rate));
    double phase = 0;
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 48.0 + 72.0 * std::exp(-t / 0.03);
        phase += TwoPi * hz / rate;
        // At 0.3 s the strike still stands at about 7 percent, so the last 50 ms fade it to zero
        // before the loop stops; a hard cut there would click.
        const float level = gain * Strike(t, 0.004, 0.11) * (1.0f - SoftRise(t - 0.3, 0.05));
        Put(out, first + i, static_cast<float>(std::sin(phase)) * level, pan);
    }
}

void AddNoise(PcmBuffer& out, const NoiseHit& hit) {
    const int64_t first = FrameOf(out, hit.start);
    const double rate = out.sampleRate;
    const PanGains pan = PanFor(out, hit.pan);
    const auto frames = FramesLeft(out, first, static_cast<int64_t>(hit.length * rate));
    Noise noise(hit.seed);
    StateVariableFilter filter(hit.fromHz, hit.q, static_cast<float>(rate));
    StateVariableFilter smooth(hit.topHz, 0.6f, static_cast<float>(rate));
    const double endFade = std::min(0.01, hit.length * 0.25);
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 16 == 0) {
            const double along = std::min(1.0, t / hit.length);
            // The sweep also moves by ratio: from 4000 to 1000 Hz it passes 2000 Hz halfway. Equal
            // ends hold the cutoff still.
            filter.Tune(static_cast<float>(hit.fromHz * std::pow(hit.toHz / hit.fromHz, along)), hit.q);
        }
        const FilterOutputs f = filter.Process(noise.Next());
        const float shaped = hit.shape == NoiseShape::BandPass ? f.band : f.high;
        const float level = hit.gain * Strike(t, hit.attack, hit.ring) * (1.0f - SoftRise(t - (hit.length - endFade), endFade));
        Put(out, first + i, smooth.Process(shaped).low * level, pan);
    }
}

}  // namespace Rimefold
