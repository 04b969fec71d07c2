// How players who see colour differently see a picture: the usual full-severity
// simulations of the three kinds of colour blindness, and CIELAB distances to compare
// what they see. Shared by the art tests.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Rimefold::ArtTest {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

// The usual full-severity simulation matrices, applied in linear RGB.
struct Vision {
    const char* name;
    Matrix m;
};
inline constexpr std::array<Vision, 4> Visions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

// Below this CIELAB distance two tones start to look alike at a glance.
inline constexpr double MinDistance = 10.0;

inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Mean linear-RGB colour of the covered pixels of a picture.
inline Vec3 MeanColour(const SDL_Surface& s) {
    Vec3 sum{};
    double weight = 0;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<long>(y) * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            const double a = row[4 * x + 3] / 255.0;
            for (int c = 0; c < 3; ++c) sum[c] += a * ToLinear(row[4 * x + c] / 255.0);
            weight += a;
        }
    }
    for (double& c : sum) c /= weight;
    return sum;
}

inline Vec3 Lab(const Vec3& linear) {
    const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline Vec3 Seen(const Vision& v, const Vec3& linear) {
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        double c = 0;
        for (int j = 0; j < 3; ++j) c += v.m[i][j] * linear[j];
        out[i] = std::clamp(c, 0.0, 1.0);
    }
    return out;
}

inline double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace Rimefold::ArtTest
