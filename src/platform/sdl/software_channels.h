#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Arithmetic on the pixels of a 32-bit XRGB or ARGB surface shared by the blends the game does
// itself on SDL's software renderer.

namespace tarvolin::software {

// Two pixels' eight channels, widened so a channel times a byte fits. The compiler turns the
// arithmetic on these into vector instructions where the machine has them, eight channels at once.
using Channels = std::uint16_t __attribute__((vector_size(16)));
using ChannelBytes = std::uint8_t __attribute__((vector_size(8)));

// floor(x / 255), exactly, for every product of two bytes: SDL's own rounding for blends.
inline Channels over_255(Channels x) {
    x += 1;
    return (x + (x >> 8)) >> 8;
}

inline Channels load_two(const std::uint32_t* pixels) {
    ChannelBytes bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    return __builtin_convertvector(bytes, Channels);
}

inline void store_two(std::uint32_t* pixels, Channels channels) {
    const ChannelBytes bytes = __builtin_convertvector(channels, ChannelBytes);
    std::memcpy(pixels, &bytes, sizeof bytes);
}

// The channels of one pixel value, twice, in the order the pixel's bytes lie in memory.
inline Channels repeated(std::uint32_t pixel) {
    const std::uint32_t two[2] = {pixel, pixel};
    return load_two(two);
}

// Runs `blend` over `count` pixels two at a time; an odd last pixel goes through a scratch pair.
template <typename Blend>
void blend_row(std::uint32_t* row, const std::uint32_t* from, int count, Blend blend) {
    int x = 0;
    for (; x + 1 < count; x += 2) {
        store_two(row + x,
                  blend(load_two(row + x), from != nullptr ? load_two(from + x) : Channels{}));
    }
    if (x < count) {
        std::uint32_t pair[2] = {row[x], 0};
        std::uint32_t source_pair[2] = {from != nullptr ? from[x] : 0, 0};
        store_two(pair, blend(load_two(pair), load_two(source_pair)));
        row[x] = pair[0];
    }
}

// Sets `count` pixels to one value, four at a time.
inline void fill_row(std::uint32_t* row, int count, std::uint32_t pixel) {
    using Four = std::uint32_t __attribute__((vector_size(16)));
    const Four four = {pixel, pixel, pixel, pixel};
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::memcpy(row + x, &four, sizeof four);
    }
    for (; x < count; ++x) {
        row[x] = pixel;
    }
}

inline std::uint32_t* surface_row(SDL_Surface* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// Without an alpha channel SDL writes the top byte as 0.
inline Channels written_channels(const SDL_Surface* surface) {
    return repeated(surface->format->Amask != 0 ? 0xFFFFFFFFu : 0x00FFFFFFu);
}

// SDL's portable blend of one pixel by its own alpha, over a surface with the same order of
// channels: red and blue worked on together, each difference times alpha shifted down by 8, the
// alpha channel gaining the pixel's alpha. Its blit of a picture and, where the machine has no
// MMX, of a translucent triangle.
inline std::uint32_t blend_shifted(std::uint32_t pixel, std::uint32_t old) {
    const std::uint32_t alpha = pixel >> 24;
    const std::uint32_t red_blue = pixel & 0xFF00FFu;
    const std::uint32_t green = pixel & 0xFF00u;
    std::uint32_t new_red_blue = old & 0xFF00FFu;
    new_red_blue = (new_red_blue + ((red_blue - new_red_blue) * alpha >> 8)) & 0xFF00FFu;
    std::uint32_t new_green = old & 0xFF00u;
    new_green = (new_green + ((green - new_green) * alpha >> 8)) & 0xFF00u;
    const std::uint32_t new_alpha = alpha + ((old >> 24) * (alpha ^ 0xFFu) >> 8);
    return new_red_blue | new_green | new_alpha << 24;
}

}  // namespace tarvolin::software
