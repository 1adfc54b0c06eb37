#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/art_pictures.h"
#include "pictures.h"
#include "raster.h"

namespace tarvolin::paint_art {

namespace {

const Colour kGooseBrown{0.5f, 0.43f, 0.35f, 1};
const Colour kGooseBack{0.4f, 0.34f, 0.28f, 1};
const Colour kGooseDark{0.26f, 0.21f, 0.17f, 1};
const Colour kGooseBelly{0.8f, 0.75f, 0.66f, 1};
const Colour kGooseEdge{0.68f, 0.6f, 0.5f, 1};
const Colour kGooseBlack{0.07f, 0.07f, 0.08f, 1};
const Colour kGooseWhite{0.97f, 0.97f, 0.95f, 1};
// A pale rim keeps dark insects visible over dark forests and city blocks.
const Colour kInsectHalo{1.0f, 1.0f, 0.9f, 0.6f};

// One wing seen from the side, from the shoulder at (sx, sy); lift runs from 1 (raised high) to
// -1 (pressed down), and the wing sweeps back through the level position in between, so the four
// frames read as one beat.
void goose_wing(Raster& r, float sx, float sy, float lift, Colour colour, Colour tips, bool edge) {
    const float angle = 1.25f * lift;  // from pointing straight back, positive upwards
    const Point back{-std::cos(angle), -std::sin(angle)};
    const Point elbow{sx + 34 * back.x + 6, sy + 34 * back.y};
    const Point tip{sx + 78 * back.x, sy + 78 * back.y};
    const Point root{sx - 46, sy + 6};  // where the trailing edge meets the body
    // The trailing edge bows away from the leading edge, towards the tail, which makes the wing
    // broad whether it is raised or lowered.
    const float bow = back.y < 0.3f ? 20.0f : -20.0f;
    const Point middle{(tip.x + root.x) / 2 + bow * back.y, (tip.y + root.y) / 2 - bow * back.x};
    r.polygon({{sx + 6, sy + 2}, elbow, tip, middle, root}, colour);
    // Dark flight feathers over the outer half.
    const Point feathers_front{(elbow.x + tip.x) / 2, (elbow.y + tip.y) / 2};
    const Point feathers_back{(middle.x + tip.x) / 2, (middle.y + tip.y) / 2};
    r.polygon({feathers_front, tip, feathers_back, middle}, tips);
    if (edge) {
        r.line({sx + 6, sy + 2}, elbow, 2.2f, kGooseEdge);
    }
}

void goose_frame(Raster& r, int frame) {
    const float ox = static_cast<float>(frame * kGooseFrameWidth);
    // Frames 0..3: wings raised, sweeping down, pressed down, coming back up.
    const float lifts[] = {0.95f, 0.3f, -0.85f, -0.1f};
    const float lift = lifts[frame];
    const float bob = 2.5f * lift;  // the body rides up a little on the downstroke
    const float cy = 99 + bob;
    goose_wing(r, ox + 102, cy - 8, lift * 0.92f, kGooseDark, kGooseBlack, false);  // far wing
    // Tail, with the white patch under it.
    r.polygon({{ox + 50, cy - 6}, {ox + 30, cy - 9}, {ox + 30, cy + 3}, {ox + 50, cy + 6}},
              kGooseBlack);
    r.ellipse(ox + 52, cy + 5, 10, 5, 0.15f, kGooseWhite);
    // A long body, darker along the back, pale underneath.
    r.ellipse(ox + 90, cy, 46, 15, -0.04f, kGooseBrown);
    r.ellipse(ox + 86, cy - 6, 38, 7, -0.04f, kGooseBack);
    r.ellipse(ox + 94, cy + 9, 30, 5, -0.04f, kGooseBelly);
    // The long black neck stretched forward, the head, its white chin strap, beak and eye.
    r.line({ox + 122, cy - 4}, {ox + 143, cy - 13}, 9, kGooseBlack);
    r.ellipse(ox + 147, cy - 15, 9.5f, 6.5f, 0.1f, kGooseBlack);
    r.ellipse(ox + 143, cy - 12, 5, 2.8f, -0.4f, kGooseWhite);
    r.polygon({{ox + 154, cy - 18}, {ox + 160, cy - 14}, {ox + 154, cy - 12}},
              {0.16f, 0.15f, 0.14f, 1});
    r.circle(ox + 150, cy - 17, 1.3f, {0.85f, 0.85f, 0.8f, 1});
    goose_wing(r, ox + 108, cy - 6, lift, kGooseBrown, kGooseDark, true);  // near wing
}

// Insects fly towards the goose, from right to left, so they face left; some are easier to draw
// facing right and are turned round.
RgbaImage facing_left(RgbaImage image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (std::size_t y = 0; y < image.height; ++y) {
        std::uint8_t* line = image.pixels.data() + y * row;
        for (std::size_t left = 0, right = image.width - 1; left < right; ++left, --right) {
            std::swap_ranges(line + left * 4, line + left * 4 + 4, line + right * 4);
        }
    }
    return image;
}

// A quarter turn against the clock: an insect drawn from above with its head up then faces left.
RgbaImage turned_left(const RgbaImage& image) {
    RgbaImage turned{image.height, image.width, std::vector<std::uint8_t>(image.pixels.size())};
    for (std::size_t y = 0; y < image.height; ++y) {
        for (std::size_t x = 0; x < image.width; ++x) {
            // (x, y) goes to (y, width - 1 - x).
            const std::size_t from = (y * image.width + x) * 4;
            const std::size_t to = ((image.width - 1 - x) * turned.width + y) * 4;
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        turned.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return turned;
}

RgbaImage draw_gnat() {
    Raster r(32, 32);
    const Colour wing{0.85f, 0.93f, 1.0f, 0.6f};
    r.ellipse(13, 10, 7, 4, -0.6f, wing);
    r.ellipse(19, 10, 7, 4, 0.6f, wing);
    for (int i = 0; i < 3; ++i) {
        r.line({14.0f + 2 * i, 18}, {10.0f + 4 * i, 25}, 1, {0.2f, 0.2f, 0.2f, 1});
    }
    r.ellipse(14, 17, 7, 3.5f, 0, {0.25f, 0.25f, 0.27f, 1});
    r.circle(22, 16, 3.5f, {0.15f, 0.15f, 0.17f, 1});
    r.circle(23, 15, 1, {0.8f, 0.2f, 0.2f, 1});
    r.outline(1.5f, kInsectHalo);
    return facing_left(r.to_image());
}

RgbaImage draw_beetle() {
    Raster r(40, 40);
    const Colour leg{0.1f, 0.12f, 0.1f, 1};
    for (int i = 0; i < 3; ++i) {
        const float y = 15.0f + 6 * i;
        r.line({20, y}, {6, y + 3 - 3 * i}, 1.6f, leg);
        r.line({20, y}, {34, y + 3 - 3 * i}, 1.6f, leg);
    }
    r.line({17, 8}, {12, 1}, 1.2f, leg);
    r.line({23, 8}, {28, 1}, 1.2f, leg);
    r.circle(20, 9, 5, {0.08f, 0.15f, 0.1f, 1});
    r.ellipse(20, 23, 11, 14, 0, {0.1f, 0.45f, 0.25f, 1});
    r.line({20, 11}, {20, 36}, 1.2f, {0.04f, 0.2f, 0.1f, 1});
    r.ellipse(15, 19, 3, 6, 0.3f, {0.55f, 0.9f, 0.6f, 0.55f});
    r.outline(1.5f, kInsectHalo);
    return turned_left(r.to_image());
}

RgbaImage draw_dragonfly() {
    Raster r(48, 48);
    const Colour wing{0.8f, 0.92f, 1.0f, 0.5f};
    const Colour vein{0.5f, 0.7f, 0.85f, 0.6f};
    for (float side : {-1.0f, 1.0f}) {
        r.ellipse(28, 24 + 9 * side, 5, 11, 0.35f * side, wing);
        r.ellipse(20, 24 + 9 * side, 4.5f, 10, -0.35f * side, wing);
        r.line({28, 24}, {30, 24 + 18 * side}, 0.8f, vein);
        r.line({20, 24}, {18, 24 + 17 * side}, 0.8f, vein);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = 5.0f + 3.6f * i;
        r.ellipse(x, 24, 2.4f, 1.8f, 0,
                  mix({0.1f, 0.3f, 0.8f, 1}, {0.2f, 0.6f, 0.95f, 1}, i / 5.0f));
    }
    r.ellipse(30, 24, 6, 3.5f, 0, {0.15f, 0.5f, 0.9f, 1});
    r.circle(38, 24, 4.5f, {0.1f, 0.55f, 0.35f, 1});
    r.circle(39.5f, 22, 1.5f, {0.8f, 1, 0.85f, 1});
    r.outline(1.5f, kInsectHalo);
    return facing_left(r.to_image());
}

RgbaImage draw_firefly() {
    Raster r(40, 40);
    // The lit tail is on the right, where the game adds its own glow.
    r.glow(28, 21, 12, {1.0f, 0.95f, 0.45f, 0.9f});
    const Colour wing{0.9f, 0.9f, 0.8f, 0.45f};
    r.ellipse(18, 13, 8, 4, -0.3f, wing);
    r.ellipse(20, 12, 8, 4, 0.2f, wing);
    r.ellipse(26, 21, 7, 5.5f, 0, {1.0f, 0.9f, 0.3f, 1});
    r.ellipse(17, 20, 7, 4.5f, 0, {0.3f, 0.22f, 0.15f, 1});
    r.circle(10, 19, 3.5f, {0.85f, 0.35f, 0.25f, 1});
    r.line({9, 17}, {4, 11}, 1, {0.2f, 0.15f, 0.1f, 1});
    r.outline(1.5f, kInsectHalo);
    return r.to_image();
}

}  // namespace

RgbaImage draw_goose() {
    Raster r(kGooseFrameWidth * 4, kGooseFrameHeight);
    for (int frame = 0; frame < 4; ++frame) {
        goose_frame(r, frame);
    }
    return r.to_image();
}

RgbaImage draw_bug(int kind) {
    switch (kind) {
        case 0:
            return draw_gnat();
        case 1:
            return draw_beetle();
        case 2:
            return draw_dragonfly();
        default:
            return draw_firefly();
    }
}

}  // namespace tarvolin::paint_art
