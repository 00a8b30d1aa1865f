/*
 * Reads colours from hex text, multiplies and blends them as floats, and turns them into SDL
 * bytes. Values are clamped only in ToSdl, so results in between may leave the range 0 to 1.
 */
#pragma once
/// A straight-alpha colour with components from 0 to 1.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include <SDL2/SDL_pixels.h>

namespace Engine {

struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    /// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    [[nodiscard]] SDL_Color ToSdl() const {
        // Clamping comes first because converting an out-of-range float to a byte is undefined.
        // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
        auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {byte(R), byte(G), byte(B), byte(A)};
    }
    friend Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
    friend bool operator==(const Color&, const Color&) = default;
    // t is not clamped, so values outside 0 to 1 go past a or b.
    [[nodiscard]] static Color Lerp(Color a, Color b, float t) {
        return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }
};

inline std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Six digits get full alpha: "#FF8000" becomes 0xFF8000FF, which reads as 1, 0.502, 0, 1.
    // Eight digits already fill the 32 bits exactly.
    if (text.size() == 6) value = value << 8 | 0xFF;
    auto part = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return Color{part(24), part(16), part(8), part(0)};
}

} // namespace Engine
