/*
 * Draws the skies, clouds and scrolling land layers from wave sums, simple shapes and fixed
 * hashes, so each run gives the same pictures. draw_layer picks a painter by depth, and that
 * painter picks its look by zone. Within a layer the land goes down first from a height function,
 * then the same function sets the foot of each object on it. Heights are measured up from the
 * picture's bottom while y runs down, hence the many h - height(x). Objects that may cross a side
 * edge go through wrapped.
 */
#include <cmath>
#include <numbers>

#include "common/full_turn.h"
#include "common/window_size.h"
#include "pictures.h"
#include "raster.h"

namespace tarvolin::paint_art {

namespace {

// Layers repeat side by side as the world scrolls, so everything in them repeats every
// kLayerWidth pixels: waves have whole periods and objects wrap round the edges.
constexpr int kLayerWidth = static_cast<int>(kWindowWidth);

// One sine term of a ridge: it moves the height by up to amplitude pixels either way, and phase is
// in radians. periods is an int so that both ends of the layer meet.
struct Wave {
    float amplitude;
    int periods;
    float phase;
};

// The result stays within the base plus or minus the sum of the amplitudes: base 38 with waves of
// 8 and 4 gives 26 to 50.
float ridge(float x, float base, std::initializer_list<Wave> waves) {
    float h = base;
    for (const Wave& w : waves) {
        h += w.amplitude * std::sin(kFullTurn * w.periods * x / kLayerWidth + w.phase);
    }
    return h;
}

// Fills everything below a ridge line (given as the height above the picture's bottom).
template <class Height>
void land(Raster& r, Height height, Colour top, Colour bottom) {
    // The gradient spans the whole picture, not just the land. In a picture 260 high, land 60 high
    // starts at y 200, already 77% of the way to the bottom colour.
    const float h = static_cast<float>(r.height());
    r.fill(
        0, 0, static_cast<float>(r.width()), h,
        [&](float x, float y) { return y >= h - height(x); },
        [&](float, float y) { return mix(top, bottom, y / h); });
}

// Draws something at x and at its copies one layer width to either side, so it wraps.
template <class Draw>
void wrapped(float x, Draw draw) {
    // Copies outside the picture are clipped by the raster. The callback gets the shifted x, where
    // a ridge has the same height, so anything random must come from the object's index and not
    // from x, or the halves at the two edges would differ.
    for (float shift : {-1.0f, 0.0f, 1.0f}) {
        draw(x + shift * kLayerWidth);
    }
}

// Size is nearly the full height: the tiers start at 0.15, 0.40 and 0.65 of it and are 0.42 tall,
// so they overlap and the tip ends at 1.07. The lowest tier hides the top of the trunk, which is
// 0.2 tall.
void pine(Raster& r, float x, float ground, float size, Colour colour) {
    r.rect(x - size * 0.06f, ground - size * 0.2f, size * 0.12f, size * 0.2f,
           {0.3f, 0.2f, 0.12f, 1});
    for (int i = 0; i < 3; ++i) {
        const float base = ground - size * (0.15f + 0.25f * i);
        const float half = size * (0.32f - 0.07f * i);
        r.polygon({{x - half, base}, {x + half, base}, {x, base - size * 0.42f}}, colour);
    }
}

// The crown tops out at 0.65 + 0.33 = 0.98 of the size and reaches up to 0.47 to a side. The small
// pale circle must come last to lie on the others as a highlight.
void round_tree(Raster& r, float x, float ground, float size, Colour colour) {
    r.rect(x - size * 0.07f, ground - size * 0.45f, size * 0.14f, size * 0.45f,
           {0.35f, 0.25f, 0.15f, 1});
    r.circle(x, ground - size * 0.65f, size * 0.33f, colour);
    r.circle(x - size * 0.22f, ground - size * 0.5f, size * 0.24f, colour);
    r.circle(x + size * 0.22f, ground - size * 0.52f, size * 0.25f, colour);
    r.circle(x - size * 0.08f, ground - size * 0.75f, size * 0.15f,
             mix(colour, {1, 1, 0.8f, 1}, 0.18f));
}

void palm(Raster& r, float x, float ground, float size) {
    const Colour trunk{0.55f, 0.4f, 0.25f, 1};
    const Colour leaf{0.15f, 0.5f, 0.2f, 1};
    const Point crown{x + size * 0.18f, ground - size};
    // Eight short lines form a curved trunk. The sideways shift grows with t squared, so it leaves
    // the ground nearly upright and leans more towards the top; at t = 1 it meets the crown point
    // exactly.
    for (int i = 0; i < 8; ++i) {
        const float t = i / 8.0f;
        r.line({x + size * 0.18f * t * t, ground - size * t},
               {x + size * 0.18f * (t + 0.125f) * (t + 0.125f), ground - size * (t + 0.125f)},
               size * 0.07f, trunk);
    }
    for (int i = 0; i < 6; ++i) {
        // Angles run from -2.9 to -0.15 radians, which is from left over the top to right, as
        // negative y is up.
        const float angle = -2.9f + i * 0.55f;
        // Adding 0.12 of the size makes the fronds droop: the two outermost tips end below the
        // crown, while the middle ones still rise above it.
        const Point tip{crown.x + std::cos(angle) * size * 0.45f,
                        crown.y + std::sin(angle) * size * 0.3f + size * 0.12f};
        // Each frond is a thin four-sided leaf, its midpoint raised by 0.06 of the size on the
        // upper side and lowered by 0.03 on the lower.
        r.polygon({crown,
                   {(crown.x + tip.x) / 2, (crown.y + tip.y) / 2 - size * 0.06f},
                   tip,
                   {(crown.x + tip.x) / 2, (crown.y + tip.y) / 2 + size * 0.03f}},
                  leaf);
    }
}

RgbaImage far_layer(int zone) {
    Raster r(kLayerWidth, 260);
    struct Look {
        Colour top, bottom;
        float base;
        bool snow;
    };
    const Look looks[] = {
        {{0.5f, 0.55f, 0.68f, 1}, {0.62f, 0.66f, 0.75f, 1}, 150, true},    // north mountains
        {{0.48f, 0.6f, 0.62f, 1}, {0.6f, 0.7f, 0.68f, 1}, 110, false},     // farm hills
        {{0.55f, 0.6f, 0.7f, 1}, {0.65f, 0.7f, 0.78f, 1}, 90, false},      // city, hazy
        {{0.42f, 0.58f, 0.55f, 1}, {0.55f, 0.68f, 0.62f, 1}, 120, false},  // south hills
        {{0.5f, 0.62f, 0.72f, 1}, {0.62f, 0.72f, 0.8f, 1}, 60, false},     // beach headlands
    };
    // The zone indexes the table directly, so it must be 0 to 4.
    const Look& look = looks[zone];
    auto height = [&](float x) {
        if (!look.snow) {
            // The zone also shifts the longest wave, so the zones differ in outline as well as in
            // base height.
            return ridge(x, look.base, {{40, 3, 0.5f + zone}, {22, 7, 1.7f}, {9, 17, 0.3f}});
        }
        // Mountains: sharp summits (a folded sine peaks in a point) on a rolling range.
        const float fold = 1 - std::abs(std::sin(kFullTurn * 2.5f * x / kLayerWidth + 0.4f));
        // The power narrows the peaks: halfway up the fold, 0.5 to the 1.6 is 0.33, so about 26 of
        // the 80 pixels are left.
        const float summits = 80 * std::pow(fold, 1.6f);
        // The rolling part spans 110 plus or minus 32, at most 142, which is below the snow line's
        // lowest point of 151. Snow can therefore appear only where a summit adds height; keep
        // this in mind when changing either.
        return ridge(x, look.base - 40, {{18, 3, 0.5f}, {10, 7, 1.7f}, {4, 19, 0.3f}}) + summits;
    };
    land(r, height, look.top, look.bottom);
    if (look.snow) {
        // Snow above a wavering snow line, on the summits only.
        auto snow_line = [](float x) { return 158 + 7 * std::sin(kFullTurn * 13 * x / kLayerWidth); };
        // Painted over the finished mountains, with the same height function, so the snow ends
        // exactly at their outline.
        r.fill(
            0, 0, kLayerWidth, 260,
            [&](float x, float y) { return y >= 260 - height(x) && 260 - y > snow_line(x); },
            [&](float x, float) {
                // The summits' left faces catch the low western light.
                const float slope = height(x + 1) - height(x - 1);
                return slope > 0 ? Colour{0.86f, 0.88f, 0.95f, 1} : Colour{0.97f, 0.97f, 1.0f, 1};
            });
    }
    return r.to_image();
}

// Zones 0 to 3 have a case each and any other value gives the beach. The layer is 240 pixels high
// and stays transparent above what is drawn.
RgbaImage mid_layer(int zone) {
    Raster r(kLayerWidth, 240);
    const float h = 240;
    switch (zone) {
        case 0: {  // north: dark forest on rolling hills
            auto height = [](float x) { return ridge(x, 90, {{18, 2, 0.3f}, {8, 5, 1.1f}}); };
            land(r, height, {0.2f, 0.35f, 0.3f, 1}, {0.15f, 0.28f, 0.22f, 1});
            for (int i = 0; i < 40; ++i) {
                // Forty slots of 25.6 pixels fill the 1024 of the layer, and the hash moves each
                // tree by less than 10 within its slot.
                const float x = i * 25.6f + 10 * hash01(i);
                wrapped(x, [&](float px) {
                    // The foot is set 8 pixels below the ridge so that no gap shows under the
                    // trunk on a slope. Offsets such as i + 100 draw separate hash values for size
                    // and shade.
                    pine(r, px, h - height(px) + 8, 40 + 30 * hash01(i + 100),
                         {0.1f, 0.25f + 0.08f * hash01(i + 7), 0.18f, 1});
                });
            }
            break;
        }
        case 1: {  // farm: striped fields, barns and a few trees
            auto height = [](float x) { return ridge(x, 80, {{14, 2, 2.0f}, {6, 6, 0.4f}}); };
            const Colour fields[] = {{0.55f, 0.7f, 0.3f, 1},
                                     {0.8f, 0.72f, 0.35f, 1},
                                     {0.45f, 0.62f, 0.28f, 1},
                                     {0.7f, 0.6f, 0.3f, 1}};
            // Strips of 128 pixels make eight across the layer, the four colours twice over, so
            // the last strip is followed by the first colour again at the seam.
            r.fill(
                0, 0, kLayerWidth, h, [&](float x, float y) { return y >= h - height(x); },
                [&](float x, float) { return fields[static_cast<int>(x / 128) % 4]; });
            for (int i = 0; i < 3; ++i) {
                // Barns stand at 150, 491 and 832. With its silo the last one ends at 896, inside
                // the layer, so no wrapping is needed.
                const float x = 150.0f + 341 * i;
                const float ground = h - height(x) + 6;
                r.rect(x, ground - 34, 44, 34, {0.7f, 0.15f, 0.12f, 1});
                // The roof overhangs the walls by 4 pixels on each side. The door and the silo
                // with its rounded top follow.
                r.polygon({{x - 4, ground - 34}, {x + 48, ground - 34}, {x + 22, ground - 52}},
                          {0.4f, 0.12f, 0.1f, 1});
                r.rect(x + 16, ground - 18, 12, 18, {0.95f, 0.92f, 0.85f, 1});
                r.rect(x + 50, ground - 56, 14, 56, {0.75f, 0.75f, 0.72f, 1});
                r.ellipse(x + 57, ground - 56, 7, 5, 0, {0.6f, 0.6f, 0.6f, 1});
            }
            for (int i = 0; i < 12; ++i) {
                // Trees come after the barns and may partly cover them.
                const float x = i * 85.3f + 30 * hash01(i + 50);
                wrapped(x, [&](float px) {
                    round_tree(r, px, h - height(px) + 10, 36 + 16 * hash01(i + 60),
                               {0.25f, 0.5f, 0.22f, 1});
                });
            }
            break;
        }
        case 2: {  // city: a low skyline, the tall towers come as obstacles
            // A solid strip along the bottom shows through the 2-pixel gaps between the houses.
            r.rect(0, h - 40, kLayerWidth, 40, {0.35f, 0.38f, 0.45f, 1});
            for (int i = 0; i < 32; ++i) {
                const float x = i * 32.0f;
                // Houses are 50 to 140 pixels high, so each rises above the 40-pixel strip. The
                // last ends at 1022, which keeps the same gap at the seam.
                const float bh = 50 + 90 * hash01(i + 200);
                const Colour c =
                    mix({0.4f, 0.44f, 0.52f, 1}, {0.5f, 0.54f, 0.62f, 1}, hash01(i + 300));
                r.rect(x, h - bh, 30, bh, c);
                for (float wy = h - bh + 8; wy < h - 10; wy += 12) {
                    // Three columns fit on a house, at 4, 12 and 20 pixels from its left side.
                    for (float wx = x + 4; wx < x + 26; wx += 8) {
                        // The window's own position is the seed, so about three in ten are lit,
                        // and the same ones each time.
                        if (hash01(static_cast<std::uint64_t>(wx * 31 + wy)) < 0.3f) {
                            r.rect(wx, wy, 4, 6, {1.0f, 0.88f, 0.55f, 1});
                        }
                    }
                }
            }
            break;
        }
        case 3: {  // south: green hills with round trees
            auto height = [](float x) { return ridge(x, 85, {{20, 3, 0.9f}, {7, 8, 2.2f}}); };
            land(r, height, {0.35f, 0.6f, 0.3f, 1}, {0.28f, 0.5f, 0.25f, 1});
            for (int i = 0; i < 22; ++i) {
                const float x = i * 46.5f + 20 * hash01(i + 400);
                wrapped(x, [&](float px) {
                    // Size and shade are hashed from the tree's index, which keeps its wrapped
                    // copies identical.
                    round_tree(
                        r, px, h - height(px) + 12, 44 + 24 * hash01(i + 410),
                        mix({0.18f, 0.42f, 0.2f, 1}, {0.3f, 0.55f, 0.22f, 1}, hash01(i + 420)));
                });
            }
            break;
        }
        default: {  // beach: the sea out to the horizon
            // The inside test, not the box, sets the horizon at y 110; the rest is transparent.
            r.fill(
                0, 100, kLayerWidth, h, [](float, float y) { return y >= 110; },
                [&](float, float y) {
                    // The sea is 240 - 110 = 130 pixels deep, so the mix runs from 0 at the
                    // horizon to 1 at the bottom.
                    return mix({0.2f, 0.5f, 0.72f, 1}, {0.25f, 0.62f, 0.75f, 1}, (y - 110) / 130);
                });
            for (int i = 0; i < 60; ++i) {
                const float x = i * 17.07f;
                // Glints of light lie between y 120 and 230, clear of the horizon.
                const float y = 120 + 110 * hash01(i + 500);
                r.rect(x, y, 8 + 10 * hash01(i + 510), 1.5f, {0.85f, 0.93f, 1.0f, 0.6f});
            }
            break;
        }
    }
    return r.to_image();
}

RgbaImage near_layer(int zone) {
    // The beach has palms of 130 to 170 pixels, which would not fit in 120. The ground is measured
    // from the bottom, so it is equally high in both sizes.
    const int height_px = zone == 4 ? 240 : 120;
    Raster r(kLayerWidth, height_px);
    const float h = static_cast<float>(height_px);
    struct Ground {
        Colour top, bottom;
    };
    const Ground grounds[] = {
        {{0.9f, 0.92f, 0.95f, 1}, {0.7f, 0.74f, 0.8f, 1}},    // snow
        {{0.4f, 0.62f, 0.25f, 1}, {0.3f, 0.48f, 0.2f, 1}},    // meadow
        {{0.35f, 0.55f, 0.28f, 1}, {0.25f, 0.42f, 0.2f, 1}},  // park
        {{0.3f, 0.55f, 0.22f, 1}, {0.22f, 0.42f, 0.16f, 1}},  // grass
        {{0.93f, 0.85f, 0.62f, 1}, {0.85f, 0.75f, 0.5f, 1}},  // sand
    };
    auto height = [](float x) { return ridge(x, 38, {{8, 4, 0.2f}, {4, 11, 1.3f}}); };
    // The zone indexes the table, so it must be 0 to 4 here too.
    land(r, height, grounds[zone].top, grounds[zone].bottom);
    for (int i = 0; i < 8; ++i) {
        // Slots are 128 pixels wide and the shift is below 50, so neighbours start at least 78
        // pixels apart, enough for the 58-pixel fence.
        const float x = i * 128.0f + 50 * hash01(i + 600);
        wrapped(x, [&](float px) {
            const float ground = h - height(px) + 6;
            switch (zone) {
                case 0:
                    pine(r, px, ground, 60 + 20 * hash01(i + 610), {0.12f, 0.3f, 0.2f, 1});
                    break;
                case 1:
                    for (int post = 0; post < 4; ++post) {
                        r.rect(px + post * 18, ground - 24, 4, 24, {0.5f, 0.35f, 0.2f, 1});
                    }
                    // The rails are as long as the posts reach: the last post starts at 3 * 18 and
                    // is 4 wide, 58 in all.
                    r.rect(px, ground - 20, 58, 3, {0.55f, 0.4f, 0.25f, 1});
                    r.rect(px, ground - 11, 58, 3, {0.55f, 0.4f, 0.25f, 1});
                    break;
                case 2:
                    r.rect(px, ground - 60, 3, 60, {0.25f, 0.27f, 0.3f, 1});
                    r.ellipse(px + 1.5f, ground - 62, 6, 4, 0, {1.0f, 0.92f, 0.6f, 1});
                    break;
                case 3:
                    r.circle(px, ground - 10, 16, {0.2f, 0.45f, 0.18f, 1});
                    r.circle(px + 14, ground - 8, 12, {0.26f, 0.52f, 0.2f, 1});
                    break;
                default:
                    // Even slots get a palm and odd ones a rock, so the two alternate, also across
                    // the seam.
                    if (i % 2 == 0) {
                        palm(r, px, ground, 130 + 40 * hash01(i + 620));
                    } else {
                        r.ellipse(px, ground - 4, 10, 5, 0, {0.75f, 0.7f, 0.6f, 1});  // a rock
                    }
                    break;
            }
        });
    }
    // Grass blades or ripples along the top edge of the ground.
    for (int i = 0; i < 160; ++i) {
        const float x = i * 6.4f;
        // Blades start 2 pixels below the edge so they look rooted, and being drawn last they
        // cover the feet of the objects.
        const float ground = h - height(x) + 2;
        const Colour blade = zone == 4   ? Colour{0.8f, 0.7f, 0.45f, 0.7f}
                             : zone == 0 ? Colour{0.8f, 0.84f, 0.9f, 0.8f}
                                         : Colour{0.25f, 0.5f, 0.18f, 1};
        // Each leans up to 1 pixel either way and rises 4 to 10 pixels. 160 steps of 6.4 pixels
        // fill the layer evenly.
        r.line({x, ground}, {x + 2 * hash01(i + 700) - 1, ground - 4 - 6 * hash01(i + 710)}, 1.4f,
               blade);
    }
    return r.to_image();
}

}  // namespace

// The variant must be 0 to 2; it sets the size and gives 6, 8 or 10 puffs.
RgbaImage draw_cloud(int variant) {
    const int sizes[3][2] = {{240, 120}, {200, 100}, {300, 130}};
    const int w = sizes[variant][0];
    const int h = sizes[variant][1];
    Raster r(w, h);
    const int puffs = 6 + 2 * variant;
    for (int i = 0; i < puffs; ++i) {
        const float t = (i + 0.5f) / puffs;
        const float x = w * (0.15f + 0.7f * t);
        // Rises from near 0 at the ends to 1 in the middle, so the puffs are largest at the centre
        // of the cloud.
        const float bulge = std::sin(t * std::numbers::pi_v<float>);
        const float radius = h * (0.22f + 0.2f * bulge) * (0.85f + 0.3f * hash01(variant * 31 + i));
        // Larger puffs are centred higher, so the cloud swells mostly upwards: the top is 1.4
        // radii above the 0.62 line, the bottom 0.6 below it.
        const float y = h * 0.62f - radius * 0.4f;
        // The grey glow reaches past its own puff and falls on those already drawn, shading the
        // joins between them. The white disc has to follow it.
        r.glow(x, y, radius * 1.35f, {0.8f, 0.83f, 0.9f, 0.55f});
        r.circle(x, y, radius, {1.0f, 1.0f, 1.0f, 0.92f});
    }
    // Flat, slightly shaded underside.
    r.ellipse(w * 0.5f, h * 0.7f, w * 0.38f, h * 0.12f, 0, {0.9f, 0.92f, 0.96f, 0.9f});
    return r.to_image();
}

RgbaImage draw_sky(bool north) {
    Raster r(1024, 640);
    if (north) {
        r.vertical_gradient({0.33f, 0.5f, 0.75f, 1}, {0.98f, 0.78f, 0.58f, 1});
        // The glow goes under the sun's disc, which would otherwise be tinted by it. The northern
        // sun stands low on the right, the other high on the left.
        r.glow(820, 470, 260, {1.0f, 0.85f, 0.6f, 0.5f});
        r.circle(820, 470, 34, {1.0f, 0.95f, 0.8f, 1});
    } else {
        r.vertical_gradient({0.22f, 0.55f, 0.92f, 1}, {0.78f, 0.92f, 1.0f, 1});
        r.glow(220, 120, 220, {1.0f, 1.0f, 0.85f, 0.45f});
        r.circle(220, 120, 30, {1.0f, 1.0f, 0.9f, 1});
    }
    // A few thin high streaks.
    for (int i = 0; i < 6; ++i) {
        // Only the height differs between the two skies; the same seeds place and size the
        // streaks. Each has a band of its own 60 pixels apart, and one that crosses a side edge is
        // cut off, not wrapped.
        const float y = 60 + 60.0f * i + 30 * hash01(i + (north ? 0 : 50));
        const float x = 1024 * hash01(i + 900);
        r.ellipse(x, y, 120 + 80 * hash01(i + 910), 4, 0, {1, 1, 1, 0.18f});
    }
    return r.to_image();
}

// Any depth other than 0 or 1 gives the near layer.
RgbaImage draw_layer(int depth, int zone) {
    switch (depth) {
        case 0:
            return far_layer(zone);
        case 1:
            return mid_layer(zone);
        default:
            return near_layer(zone);
    }
}

}  // namespace tarvolin::paint_art
