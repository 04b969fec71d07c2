// Colour with straight (not premultiplied) alpha, each channel 0..1.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Rimefold {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color FromRgb8(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // Relative luminance of the opaque colour, 0 (black) to 1 (white), from its sRGB channels.
    float Luminance() const {
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
    }
    // How far apart two opaque colours read, 1 (the same) to 21 (black on white).
    static float Contrast(Color a, Color b) {
        const float la = a.Luminance();
        const float lb = b.Luminance();
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
};

}  // namespace Rimefold
