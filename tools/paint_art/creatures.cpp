#include <cmath>

#include "pictures.h"
#include "raster.h"

namespace tarvolin::paint_art {

namespace {

constexpr int kGooseFrameWidth = 160;
constexpr int kGooseFrameHeight = 170;

const Colour kGooseBrown{0.47f, 0.39f, 0.31f, 1};
const Colour kGooseDark{0.28f, 0.23f, 0.19f, 1};
const Colour kGooseBelly{0.88f, 0.85f, 0.78f, 1};
const Colour kBlack{0.07f, 0.07f, 0.08f, 1};
const Colour kWhite{0.97f, 0.97f, 0.95f, 1};

// One wing from the shoulder to its tip; lift runs from 1 (raised) to -1 (lowered).
void goose_wing(Raster& r, float ox, float lift, Colour colour, Colour tips) {
    const float tip_y = 97 - 88 * lift;
    const float tip_x = ox + 48 - 14 * std::abs(lift);
    const Point shoulder_front{ox + 112, 94};
    const Point shoulder_back{ox + 74, 96};
    const Point elbow{ox + 92, 97 - 50 * lift};
    const Point tip{tip_x, tip_y};
    r.polygon({shoulder_back, shoulder_front, elbow, tip}, colour);
    // Dark flight feathers along the outer half.
    const Point mid_front{(elbow.x + tip.x) / 2 + 6, (elbow.y + tip.y) / 2};
    const Point mid_back{(shoulder_back.x + tip.x) / 2, (shoulder_back.y + tip.y) / 2};
    r.polygon({mid_back, mid_front, tip}, tips);
}

void goose_frame(Raster& r, int frame) {
    const float ox = static_cast<float>(frame * kGooseFrameWidth);
    // Frames 0..3: wings up, half down, down, half up.
    const float lifts[] = {1.0f, 0.2f, -0.8f, 0.1f};
    const float lift = lifts[frame];
    goose_wing(r, ox - 8, lift * 0.8f, kGooseDark, kBlack);  // far wing, behind the body
    // Tail, white underneath.
    r.polygon({{ox + 42, 92}, {ox + 18, 88}, {ox + 20, 102}, {ox + 44, 106}}, kBlack);
    r.ellipse(ox + 44, 106, 12, 6, 0.2f, kWhite);
    // Body and belly.
    r.ellipse(ox + 86, 100, 50, 22, -0.05f, kGooseBrown);
    r.ellipse(ox + 92, 110, 40, 10, -0.05f, kGooseBelly);
    // Neck, head, white chin strap, beak and eye.
    r.line({ox + 124, 96}, {ox + 140, 68}, 13, kBlack);
    r.ellipse(ox + 143, 63, 11, 8, 0.15f, kBlack);
    r.ellipse(ox + 140, 68, 6, 3.5f, -0.5f, kWhite);
    r.polygon({{ox + 151, 59}, {ox + 159, 64}, {ox + 151, 67}}, {0.15f, 0.14f, 0.13f, 1});
    r.circle(ox + 146, 60, 1.6f, kWhite);
    goose_wing(r, ox, lift, kGooseBrown, kGooseDark);  // near wing, over the body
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
    return r.to_image();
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
    return r.to_image();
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
    return r.to_image();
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
