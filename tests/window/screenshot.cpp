/*
 * Turns the picture of a window into numbers a test can compare. take_screenshot has ImageMagick
 * write a PPM to standard output and hands those bytes to parse_ppm; the measurements then read
 * the resulting Screenshot pixel by pixel. Each measurement first cuts its area down with clip,
 * because Screenshot::at checks no bounds. A picture that cannot be taken, or a search that
 * matches no pixel, comes back as an empty optional, so callers must test for it.
 */
#include "screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "window_harness.h"

namespace tarvolin::window_testing {

namespace {

// Skips blanks and `#` comments between the fields of a PPM header.
void skip_blanks(std::istringstream& in) {
    for (;;) {
        const int c = in.peek();
        if (c == '#') {
            std::string comment;
            std::getline(in, comment);
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            in.get();
        } else {
            // The end of the data also lands here, since peek then gives EOF, so a header cut
            // short cannot loop forever.
            return;
        }
    }
}

// Clamps both edges rather than the size: on a 1024-wide picture, x 1000 with width 50 becomes
// 1000 to 1024, width 24. An area wholly outside gets width or height 0, and the loops over it do
// nothing.
PixelRect clip(const Screenshot& shot, PixelRect area) {
    const int x0 = std::clamp(area.x, 0, shot.width);
    const int y0 = std::clamp(area.y, 0, shot.height);
    const int x1 = std::clamp(area.x + area.width, 0, shot.width);
    const int y1 = std::clamp(area.y + area.height, 0, shot.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Rgb Screenshot::at(int x, int y) const {
    // Widened before multiplying so that a large picture cannot overflow int. At width 1024, pixel
    // (2, 1) starts at byte (1024 + 2) * 3 = 3078.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::optional<Screenshot> parse_ppm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    in >> magic;
    if (magic != "P6") {
        return std::nullopt;
    }
    int width = 0, height = 0, maxval = 0;
    skip_blanks(in);
    in >> width;
    skip_blanks(in);
    in >> height;
    skip_blanks(in);
    in >> maxval;
    // A field that is not a number fails the stream and is caught here too. Maxval 255 means one
    // byte a channel, which the indexing in at relies on.
    if (!in || width <= 0 || height <= 0 || maxval != 255) {
        return std::nullopt;
    }
    // Skip just one: a pixel byte may have the value of a blank or `#`, and skip_blanks would eat
    // it.
    in.get();  // the single blank that ends the header
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    if (start + size > bytes.size()) {
        return std::nullopt;
    }
    shot.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
    return shot;
}

std::optional<Screenshot> take_screenshot(const std::string& window_id, const std::string& name) {
    const CommandResult taken =
        run_command({"import", "-window", window_id, "-depth", "8", "ppm:-"});
    if (taken.exit_code != 0) {
        return std::nullopt;
    }
    // Kept before parsing, so output that parse_ppm refuses can still be looked at. A repeated
    // name overwrites, so a polling test leaves its last picture.
    if (const char* keep = std::getenv("TARVOLIN_WINDOW_SHOTS"); keep != nullptr && *keep != 0) {
        std::ofstream(std::string(keep) + "/" + name + ".ppm", std::ios::binary) << taken.output;
    }
    return parse_ppm(taken.output);
}

Rgb mean_colour(const Screenshot& shot, PixelRect area) {
    const PixelRect a = clip(shot, area);
    long long r = 0, g = 0, b = 0;
    for (int y = a.y; y < a.y + a.height; ++y) {
        for (int x = a.x; x < a.x + a.width; ++x) {
            const Rgb c = shot.at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    }
    // At least 1, so an empty area gives black instead of a division by zero.
    const long long n = std::max(1LL, static_cast<long long>(a.width) * a.height);
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

int count_pixels(const Screenshot& shot, PixelRect area, const std::function<bool(Rgb)>& test) {
    const PixelRect a = clip(shot, area);
    int count = 0;
    for (int y = a.y; y < a.y + a.height; ++y) {
        for (int x = a.x; x < a.x + a.width; ++x) {
            count += test(shot.at(x, y)) ? 1 : 0;
        }
    }
    return count;
}

std::optional<double> mean_row(const Screenshot& shot, PixelRect area,
                               const std::function<bool(Rgb)>& test) {
    const PixelRect a = clip(shot, area);
    long long sum = 0;
    long long count = 0;
    for (int y = a.y; y < a.y + a.height; ++y) {
        for (int x = a.x; x < a.x + a.width; ++x) {
            if (test(shot.at(x, y))) {
                // Rows count from the top of the picture, not of the area.
                sum += y;
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return static_cast<double>(sum) / static_cast<double>(count);
}

std::optional<double> biggest_band_row(const Screenshot& shot, PixelRect area,
                                       const std::function<bool(Rgb)>& test, int gap) {
    const PixelRect a = clip(shot, area);
    struct Band {
        long long sum = 0;
        long long count = 0;
        int last_row = 0;
    };
    Band best;
    Band band;
    for (int y = a.y; y < a.y + a.height; ++y) {
        long long in_row = 0;
        for (int x = a.x; x < a.x + a.width; ++x) {
            in_row += test(shot.at(x, y)) ? 1 : 0;
        }
        if (in_row == 0) {
            continue;
        }
        // Rows without a match are merely skipped; the distance is judged at the next matching
        // row. With gap 16, rows 100 and 116 share a band, while 100 and 117 do not.
        if (band.count > 0 && y - band.last_row > gap) {
            band = Band{};
        }
        band.sum += in_row * y;
        band.count += in_row;
        band.last_row = y;
        // Size is counted in pixels, not rows. Comparing after every row means the last band needs
        // no extra step after the loop; on a tie the upper band stays.
        if (band.count > best.count) {
            best = band;
        }
    }
    if (best.count == 0) {
        return std::nullopt;
    }
    return static_cast<double>(best.sum) / static_cast<double>(best.count);
}

}  // namespace tarvolin::window_testing
