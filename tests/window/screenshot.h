#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A picture of a real window and the few measurements the window tests make on it. The tests
// compare by probes like these rather than by exact images: the scenery scrolls and animates,
// so two frames of the same screen never match pixel for pixel.
namespace tarvolin::window_testing {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows from the top

    Rgb at(int x, int y) const;
};

// Reads a binary PPM (P6, maxval 255), as ImageMagick writes it; nothing if it is not one.
std::optional<Screenshot> parse_ppm(const std::string& bytes);

// The window's current picture, taken with ImageMagick's `import`. When the environment names
// a folder in TARVOLIN_WINDOW_SHOTS, the picture is also kept there as `name`.ppm, for a person
// to look at.
std::optional<Screenshot> take_screenshot(const std::string& window_id, const std::string& name);

// The mean colour of the pixels of `area` (clipped to the picture).
Rgb mean_colour(const Screenshot& shot, PixelRect area);
// How many pixels of `area` satisfy `test`.
int count_pixels(const Screenshot& shot, PixelRect area, const std::function<bool(Rgb)>& test);
// The mean row of the pixels of `area` that satisfy `test`; nothing if none does.
std::optional<double> mean_row(const Screenshot& shot, PixelRect area,
                               const std::function<bool(Rgb)>& test);
// The same, over only the biggest band of rows holding such pixels (rows at most `gap` apart
// belong to one band): something small passing by elsewhere in the area does not move it.
std::optional<double> biggest_band_row(const Screenshot& shot, PixelRect area,
                                       const std::function<bool(Rgb)>& test, int gap = 16);

inline int brightness(Rgb c) {
    return c.r + c.g + c.b;
}
inline bool is_pure_white(Rgb c) {
    return c.r >= 252 && c.g >= 252 && c.b >= 252;
}
inline bool is_near_black(Rgb c) {
    return c.r < 45 && c.g < 45 && c.b < 45;
}

}  // namespace tarvolin::window_testing
