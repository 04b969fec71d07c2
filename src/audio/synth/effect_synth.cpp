/*
 * Builds each sound effect as a mono clip from layers of struck notes, glides, horns, pads and
 * noise, then brings them all to one loudness. SynthesiseEffect asks Compose for the raw clip;
 * each recipe there starts from silence, adds its layers into the same buffer and, where it wants
 * a tail, calls AddRoom last so that every layer gets it. Gains inside a recipe set the balance
 * between its layers, since the loudness step afterwards works on the whole clip.
 */
#include "audio/synth/effect_synth.h"

#include <array>
#include <cmath>

#include "audio/synth/instruments.h"
#include "audio/synth/mastering.h"
#include "audio/synth/noise.h"
#include "audio/synth/reverb.h"

namespace Rimefold {
namespace {

// Struck timbres: frequency ratio, level, ring seconds.
constexpr std::array<Partial, 5> Glass = {{{1.0f, 1.0f, 0.45f}, {2.32f, 0.45f, 0.22f}, {4.25f, 0.25f, 0.1f},
                                           {6.63f, 0.12f, 0.06f}, {9.38f, 0.06f, 0.035f}}};
// Ratios near whole numbers give a clearer pitch than the stretched ones of Glass. On a 1000 Hz
// note these partials lie at 1000, 2000, 3000, 4070 and 5400 Hz.
constexpr std::array<Partial, 5> Chime = {{{1.0f, 1.0f, 0.8f}, {2.0f, 0.3f, 0.45f}, {3.0f, 0.1f, 0.25f},
                                           {4.07f, 0.08f, 0.16f}, {5.4f, 0.04f, 0.1f}}};
constexpr std::array<Partial, 4> Pluck = {{{1.0f, 1.0f, 0.3f}, {2.0f, 0.35f, 0.12f}, {3.0f, 0.15f, 0.07f},
                                           {4.0f, 0.07f, 0.045f}}};
constexpr std::array<Partial, 3> Wood = {{{1.0f, 1.0f, 0.09f}, {3.93f, 0.22f, 0.03f}, {9.6f, 0.05f, 0.012f}}};
constexpr std::array<Partial, 2> Tick = {{{1.0f, 1.0f, 0.016f}, {2.41f, 0.35f, 0.009f}}};
constexpr std::array<Partial, 3> Shard = {{{1.0f, 1.0f, 0.05f}, {2.7f, 0.25f, 0.03f}, {5.2f, 0.08f, 0.02f}}};

// Loudness every effect is brought to (its loudest 50 ms), the ceiling of its
// peaks, and how far a transient may rise above it before the limiter takes it.
constexpr float EffectRms = 0.3f;     // about -10.5 dBFS
constexpr float EffectPeak = 0.84f;   // about -1.5 dBFS
constexpr float LimiterHeadroom = 2.5f;
// Win's 2.0 s fade over their last 0.8 s, Click's 0.09 s over their last 0.036 s.
constexpr double FadeOutShare = 0.4;  // of the clip's length

float Hz(float midi) { return NoteHz(midi); }

// Mixes a little of the reverb's tail into a mono clip.
void AddRoom(PcmBuffer& clip, float wet) {
    Reverb room(clip.sampleRate, {0.78f, 0.45f});
    for (float& s : clip.samples) {
        float l = 0, r = 0;
        // The reverb gets the dry sample before the tail is added to it, so it never hears its own
        // output. Its two outputs are averaged to fit one channel. The tail ends with the buffer,
        // so a recipe's length has to leave time for it.
        room.Process(s, s, l, r);
        s += wet * 0.5f * (l + r);
    }
}

void AddArpeggio(PcmBuffer& clip, std::span<const float> midis, double start, double step, float gain,
                 std::span<const Partial> timbre) {
    // The step is shorter than the ring, so notes overlap: Clear's four start at 0, 0.04, 0.08 and
    // 0.12 s.
    for (size_t i = 0; i < midis.size(); ++i) {
        AddStruck(clip, {start + step * static_cast<double>(i), 0.2, Hz(midis[i]), gain}, timbre);
    }
}

// A high, airy hiss that makes chimes sparkle.
void AddShimmer(PcmBuffer& clip, double start, double ring, float gain, uint32_t seed) {
    // The length follows the ring, so a longer ring also needs a longer clip: 0.12 gives 0.6 s,
    // Win's 0.3 gives 1.5 s.
    AddNoise(clip, {.start = start, .attack = 0.01, .ring = ring, .length = ring * 5, .fromHz = 7000, .toHz = 9000,
                    .q = 0.8f, .shape = NoiseShape::BandPass, .gain = gain, .seed = seed});
}

PcmBuffer Click() {
    PcmBuffer c = SilentBuffer(0.09, 1);
    AddStruck(c, {0, 0.05, 1450, 0.8f}, Tick, 0.0015);
    AddNoise(c, {.attack = 0.001, .ring = 0.004, .length = 0.03, .fromHz = 5000, .toHz = 5000, .q = 0.7f, .gain = 0.5f});
    return c;
}

PcmBuffer Popup() {
    PcmBuffer c = SilentBuffer(0.35, 1);
    AddGlide(c, {0, 0.09, 420, 0.9f}, 800, 0.004, 0.06, 0.3f);
    AddStruck(c, {0.05, 0.1, Hz(91), 0.18f}, Glass);
    AddRoom(c, 0.25f);
    return c;
}

PcmBuffer Lift() {
    PcmBuffer c = SilentBuffer(0.2, 1);
    AddGlide(c, {0, 0.06, 520, 0.9f}, 720, 0.003, 0.04, 0.25f);
    AddStruck(c, {0.01, 0.1, Hz(84), 0.15f}, Pluck);
    return c;
}

PcmBuffer Drop() {
    PcmBuffer c = SilentBuffer(0.26, 1);
    AddStruck(c, {0, 0.1, Hz(55), 0.9f}, Wood, 0.002);
    AddGlide(c, {0, 0.05, 260, 0.5f}, 150, 0.003, 0.045, 0.2f);
    // The knock on top is what a phone speaker plays of the thud.
    AddStruck(c, {0, 0.05, Hz(74), 0.6f}, Wood, 0.001);
    AddNoise(c, {.attack = 0.001, .ring = 0.01, .length = 0.06, .fromHz = 2200, .toHz = 1100, .q = 1.2f, .gain = 0.6f, .seed = 7});
    return c;
}

PcmBuffer Nope() {
    PcmBuffer c = SilentBuffer(0.38, 1);
    AddGlide(c, {0, 0.08, 330, 0.8f}, 300, 0.006, 0.06, 0.9f);
    AddGlide(c, {0.11, 0.1, 250, 0.8f}, 226, 0.006, 0.08, 0.9f);
    return c;
}

PcmBuffer Clear() {
    PcmBuffer c = SilentBuffer(1.25, 1);
    constexpr std::array<float, 4> notes = {79, 83, 86, 91};  // G5 B5 D6 G6
    AddArpeggio(c, notes, 0, 0.04, 0.5f, Chime);
    // Struck together with the fourth arpeggio note (3 × 0.04 = 0.12 s), so it brightens that note
    // instead of adding a fifth.
    AddStruck(c, {0.12, 0.2, Hz(98), 0.12f}, Glass);
    AddShimmer(c, 0.02, 0.12, 0.35f, 11);
    AddRoom(c, 0.35f);
    return c;
}

PcmBuffer Chain() {
    PcmBuffer c = SilentBuffer(1.1, 1);
    AddStruck(c, {0, 0.2, Hz(86), 0.6f}, Chime);
    // A fifth above the first note (93 - 86 = 7 semitones). The glass note below shares its start,
    // so the ear still counts two strikes.
    AddStruck(c, {0.07, 0.2, Hz(93), 0.6f}, Chime);
    AddStruck(c, {0.07, 0.2, Hz(98), 0.12f}, Glass);
    AddShimmer(c, 0.06, 0.1, 0.3f, 12);
    AddRoom(c, 0.35f);
    return c;
}

PcmBuffer Cheer() {
    PcmBuffer c = SilentBuffer(1.5, 1);
    constexpr std::array<float, 6> notes = {72, 76, 79, 83, 86, 91};  // C5 E5 G5 B5 D6 G6
    AddArpeggio(c, notes, 0, 0.05, 0.4f, Chime);
    AddShimmer(c, 0.1, 0.2, 0.35f, 13);
    AddRoom(c, 0.4f);
    return c;
}

PcmBuffer Gem() {
    PcmBuffer c = SilentBuffer(0.9, 1);
    AddStruck(c, {0, 0.2, Hz(88), 0.6f}, Glass);
    AddStruck(c, {0.03, 0.2, Hz(95), 0.45f}, Glass);
    AddShimmer(c, 0.0, 0.06, 0.25f, 14);
    AddRoom(c, 0.3f);
    return c;
}

PcmBuffer Crack() {
    PcmBuffer c = SilentBuffer(0.32, 1);
    constexpr std::array<double, 4> snaps = {0.0, 0.017, 0.039, 0.066};
    for (size_t i = 0; i < snaps.size(); ++i) {
        // The centre goes 3200, 4100, 5000 and back to 3200 Hz, the gain falls 1.0, 0.82, 0.64,
        // 0.46, and the gaps widen from 17 to 22 to 27 ms, so the snaps don't sound like one noise
        // repeated.
        const float centre = 3200.0f + 900.0f * static_cast<float>(i % 3);
        AddNoise(c, {.start = snaps[i], .attack = 0.0015, .ring = 0.008, .length = 0.04, .fromHz = centre,
                     .toHz = centre * 1.3f, .q = 2.5f, .gain = 1.0f - 0.18f * static_cast<float>(i),
                     .seed = static_cast<uint32_t>(21 + i)});
    }
    AddStruck(c, {0.0, 0.1, 2900, 0.25f}, Shard, 0.0015);
    AddStruck(c, {0.04, 0.1, 4150, 0.18f}, Shard, 0.0015);
    AddStruck(c, {0.0, 0.1, 620, 0.25f}, Wood, 0.0015);
    AddRoom(c, 0.25f);
    return c;
}

PcmBuffer Shatter() {
    PcmBuffer c = SilentBuffer(0.85, 1);
    Noise random(31);
    for (int i = 0; i < 16; ++i) {
        // The exponent crowds the shards at the start and thins them out later: i = 1 falls at
        // 0.004 s, 8 at 0.115 s and 15 at 0.316 s, while the gain drops from 0.45 to 0.18. Their
        // pitches come from one generator in turn, so an extra draw in the loop would change the
        // later ones.
        const double at = 0.35 * std::pow(static_cast<double>(i) / 16.0, 1.6);
        const float gain = 0.45f * (1.0f - 0.04f * static_cast<float>(i));
        AddStruck(c, {at, 0.1, random.Between(2300, 6200), gain}, Shard, 0.0012);
    }
    AddNoise(c, {.attack = 0.002, .ring = 0.08, .length = 0.4, .fromHz = 6000, .toHz = 3500, .q = 0.7f,
                 .shape = NoiseShape::HighPass, .gain = 0.35f, .seed = 32});
    AddStruck(c, {0.0, 0.2, Hz(93), 0.25f}, Glass);
    AddRoom(c, 0.35f);
    return c;
}

PcmBuffer Turn() {
    PcmBuffer c = SilentBuffer(0.4, 1);
    // The slow attack of 0.06 s makes the noise swell rather than hit. A gain above 1 does no harm
    // to the float samples, as the clip is levelled afterwards.
    AddNoise(c, {.attack = 0.06, .ring = 0.12, .length = 0.36, .fromHz = 500, .toHz = 2800, .q = 1.6f, .gain = 1.4f, .seed = 41});
    AddGlide(c, {0.02, 0.15, 600, 0.35f}, 900, 0.02, 0.08, 0.2f);
    return c;
}

PcmBuffer Pick() {
    PcmBuffer c = SilentBuffer(0.6, 1);
    AddGlide(c, {0, 0.05, 950, 0.8f}, 480, 0.002, 0.035, 0.3f);
    AddStruck(c, {0.04, 0.2, Hz(93), 0.3f}, Glass);
    AddRoom(c, 0.25f);
    return c;
}

PcmBuffer Refresh() {
    PcmBuffer c = SilentBuffer(0.8, 1);
    constexpr std::array<float, 5> notes = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    // The last note starts at 0.03 + 4 × 0.045 = 0.21 s, so the 0.35 s noise sweep below spans all
    // five starts.
    AddArpeggio(c, notes, 0.03, 0.045, 0.45f, Pluck);
    AddNoise(c, {.attack = 0.05, .ring = 0.12, .length = 0.35, .fromHz = 400, .toHz = 3200, .q = 1.4f, .gain = 0.8f, .seed = 51});
    AddRoom(c, 0.3f);
    return c;
}

PcmBuffer Win() {
    PcmBuffer c = SilentBuffer(2.0, 1);
    // G4 C5 E5, then a held G5 over a C major chord, with bells on top.
    AddHorn(c, {0.00, 0.11, Hz(67), 1.0f});
    AddHorn(c, {0.14, 0.11, Hz(72), 1.0f});
    AddHorn(c, {0.28, 0.11, Hz(76), 1.0f});
    // The three calls start 0.14 s apart and last 0.11 s, and the chord takes the next beat, 3 ×
    // 0.14 = 0.42 s. It is held until 1.17 s, just before the final fade sets in at 1.2 s.
    AddHorn(c, {0.42, 0.75, Hz(79), 0.75f});
    AddHorn(c, {0.42, 0.75, Hz(64), 0.3f});
    AddHorn(c, {0.42, 0.75, Hz(60), 0.3f});
    AddHorn(c, {0.42, 0.75, Hz(48), 0.25f});
    constexpr std::array<float, 3> bells = {84, 88, 91};
    AddArpeggio(c, bells, 0.42, 0.05, 0.25f, Chime);
    AddShimmer(c, 0.42, 0.3, 0.2f, 61);
    AddRoom(c, 0.35f);
    return c;
}

PcmBuffer Lose() {
    PcmBuffer c = SilentBuffer(1.5, 1);
    AddStruck(c, {0.00, 0.2, Hz(76), 0.5f}, Pluck);  // E5
    AddStruck(c, {0.18, 0.2, Hz(72), 0.5f}, Pluck);  // C5
    AddStruck(c, {0.36, 0.2, Hz(69), 0.5f}, Pluck);  // A4
    // A3, C4 and E4 form an A minor chord. It starts 0.02 s before the last plucked note, so the
    // two blend.
    AddPad(c, {0.34, 0.5, Hz(57), 0.55f}, 900, 0.08, 0.5);
    AddPad(c, {0.34, 0.5, Hz(60), 0.45f}, 900, 0.08, 0.5);
    AddPad(c, {0.34, 0.5, Hz(64), 0.45f}, 900, 0.08, 0.5);
    AddRoom(c, 0.35f);
    return c;
}

PcmBuffer Coins() {
    PcmBuffer c = SilentBuffer(0.9, 1);
    AddStruck(c, {0.0, 0.1, Hz(83), 0.5f}, Chime);   // B5
    AddStruck(c, {0.075, 0.1, Hz(88), 0.6f}, Chime); // E6
    // An octave above the second note and struck with it, so only that one gets the glint.
    AddStruck(c, {0.075, 0.1, Hz(100), 0.12f}, Glass);
    AddRoom(c, 0.25f);
    return c;
}

PcmBuffer Reward() {
    PcmBuffer c = SilentBuffer(1.3, 1);
    constexpr std::array<float, 5> run = {79, 83, 86, 91, 95};  // G5 B5 D6 G6 B6
    AddArpeggio(c, run, 0, 0.04, 0.35f, Glass);
    constexpr std::array<float, 3> chord = {79, 83, 86};
    // Repeats the run's first three notes as a G major chord, 0.08 s after the run's last note at
    // 4 × 0.04 = 0.16 s.
    for (float midi : chord) AddStruck(c, {0.24, 0.2, Hz(midi), 0.3f}, Chime);
    AddShimmer(c, 0.2, 0.25, 0.25f, 71);
    AddRoom(c, 0.4f);
    return c;
}

PcmBuffer Error() {
    PcmBuffer c = SilentBuffer(0.55, 1);
    AddHorn(c, {0.0, 0.1, Hz(50), 0.9f});
    AddHorn(c, {0.16, 0.13, Hz(49), 0.9f});
    // An octave above, so the buzz still reads on a small speaker.
    AddHorn(c, {0.0, 0.1, Hz(62), 0.3f});
    AddHorn(c, {0.16, 0.13, Hz(61), 0.3f});
    return c;
}

PcmBuffer Unlock() {
    PcmBuffer c = SilentBuffer(1.4, 1);
    constexpr std::array<float, 3> notes = {84, 91, 96};  // C6 G6 C7
    AddArpeggio(c, notes, 0, 0.08, 0.45f, Chime);
    AddNoise(c, {.attack = 0.04, .ring = 0.1, .length = 0.3, .fromHz = 800, .toHz = 5000, .q = 1.2f, .gain = 0.5f, .seed = 81});
    // Starts with the last chime, at 2 × 0.08 = 0.16 s.
    AddShimmer(c, 0.16, 0.25, 0.25f, 82);
    AddRoom(c, 0.4f);
    return c;
}

PcmBuffer Star() {
    PcmBuffer c = SilentBuffer(1.1, 1);
    AddStruck(c, {0.0, 0.2, Hz(81), 0.55f}, Chime);  // A5
    AddStruck(c, {0.0, 0.2, Hz(88), 0.3f}, Glass);   // E6
    AddStruck(c, {0.02, 0.2, Hz(93), 0.2f}, Glass);  // A6
    AddShimmer(c, 0.0, 0.12, 0.25f, 91);
    AddRoom(c, 0.35f);
    return c;
}

PcmBuffer Compose(Sfx s) {
    switch (s) {
        case Sfx::Click: return Click();
        case Sfx::Popup: return Popup();
        case Sfx::Lift: return Lift();
        case Sfx::Drop: return Drop();
        case Sfx::Nope: return Nope();
        case Sfx::Clear: return Clear();
        case Sfx::Chain: return Chain();
        case Sfx::Cheer: return Cheer();
        case Sfx::Gem: return Gem();
        case Sfx::Crack: return Crack();
        case Sfx::Shatter: return Shatter();
        case Sfx::Turn: return Turn();
        case Sfx::Pick: return Pick();
        case Sfx::Refresh: return Refresh();
        case Sfx::Win: return Win();
        case Sfx::Lose: return Lose();
        case Sfx::Coins: return Coins();
        case Sfx::Reward: return Reward();
        case Sfx::Error: return Error();
        case Sfx::Unlock: return Unlock();
        case Sfx::Star: return Star();
    }
    // A new Sfx also ends up here until it has a case above; SynthesiseEffect hands the empty clip
    // on as it is.
    return {};
}

}  // namespace

PcmBuffer SynthesiseEffect(Sfx s) {
    PcmBuffer clip = Compose(s);
    if (clip.samples.empty()) return clip;
    // Has to come before the fades: taking out an offset afterwards would lift the faded ends off
    // zero again.
    RemoveDc(clip);
    // A long, gentle fade-out lets ringing notes die away instead of being cut.
    FadeEdges(clip, 0.001, FadeOutShare * clip.Seconds());
    // Runs on the faded clip, so the loudness is that of the final shape. The ceiling passed here
    // is 0.84 × 2.5 = 2.1, above full scale, so the limiter must follow to bring the peaks down to
    // 0.84.
    MatchLoudness(clip, EffectRms, EffectPeak * LimiterHeadroom);
    LimitPeaks(clip, EffectPeak);
    return clip;
}

}  // namespace Rimefold
