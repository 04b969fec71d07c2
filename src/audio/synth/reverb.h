// Reverb: a small stereo room (parallel damped combs into allpasses) that gives
// the music and the chimes their frosty air.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Rimefold {

struct ReverbSettings {
    float roomSize = 0.84f;  // comb feedback: the length of the tail
    float damping = 0.35f;   // how quickly highs die in the tail
};

class Reverb {
public:
    Reverb(int32_t sampleRate, ReverbSettings settings);

    // Feeds one stereo frame and returns the wet signal only.
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t at = 0;
    };
    static float Run(Comb& comb, float in, float feedback, float damping);
    static float Run(Allpass& allpass, float in);

    ReverbSettings settings_;
    std::array<Comb, 6> left_, right_;
    std::array<Allpass, 3> leftDiffuse_, rightDiffuse_;
};

}  // namespace Rimefold
