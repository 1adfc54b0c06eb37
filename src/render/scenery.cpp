/*
 * Paints the background from back to front in one of two looks: tiled pictures when an ArtSet is
 * given, plain shapes otherwise. game.miles sets the sky and the blend between zones, game.scroll
 * moves the layers at different shares to give depth, and game.clock moves the flock. Trees, grass
 * and skyline take their shapes from hashes of a slot number, so they keep their form while
 * scrolling without being stored. Call order is depth order, which is why the buildings are drawn
 * from in here.
 */
#include "render/scenery.h"

#include <array>
#include <cmath>
#include <optional>

#include "render/draw_math.h"
#include "render/obstacles.h"
#include "render/unit_hash.h"

namespace tarvolin {

namespace {

// The cross-fade into the next zone takes this many miles before its start.
constexpr float kBlendMiles = 40;

// Colours of the built-in look move from their northern to their southern value with progress.
struct ColourPair {
    Colour north;
    Colour south;
    Colour at(float p) const { return mix_colour(north, south, p); }
};
constexpr ColourPair kSkyTop{{0.33f, 0.5f, 0.75f, 1}, {0.22f, 0.55f, 0.92f, 1}};
constexpr ColourPair kSkyBottom{{0.98f, 0.78f, 0.58f, 1}, {0.78f, 0.92f, 1.0f, 1}};
constexpr ColourPair kFarHills{{0.55f, 0.47f, 0.58f, 1}, {0.45f, 0.62f, 0.62f, 1}};
constexpr ColourPair kNearHills{{0.62f, 0.42f, 0.28f, 1}, {0.35f, 0.55f, 0.32f, 1}};
constexpr ColourPair kGround{{0.55f, 0.45f, 0.25f, 1}, {0.38f, 0.6f, 0.3f, 1}};
constexpr ColourPair kGrass{{0.45f, 0.36f, 0.18f, 1}, {0.28f, 0.48f, 0.22f, 1}};

constexpr std::array<Colour, 4> kAutumnLeaves{{
    {0.92f, 0.5f, 0.15f, 1},
    {0.78f, 0.2f, 0.12f, 1},
    {0.95f, 0.75f, 0.2f, 1},
    {0.65f, 0.3f, 0.1f, 1},
}};
constexpr Colour kSummerLeaves{0.25f, 0.55f, 0.22f, 1};
constexpr Colour kPine{0.14f, 0.33f, 0.22f, 1};
constexpr Colour kTrunk{0.35f, 0.22f, 0.12f, 1};
constexpr Colour kCloudWhite{0.97f, 0.97f, 1.0f, 1.0f};
constexpr Colour kSkyline{0.45f, 0.5f, 0.6f, 1};
constexpr Colour kHaze{0.72f, 0.82f, 0.95f, 1};
constexpr Colour kBird{0.2f, 0.2f, 0.25f, 0.6f};

constexpr float kHorizon = 570;  // the hills and the skyline stand on this line

float progress(const Game& game) {
    return clamp01(game.miles / kRouteMiles);
}

// How much of the city shows: nothing when neither zone of the blend is the city.
std::optional<float> city_weight(const ZoneBlend& blend) {
    const bool from_city = blend.from == Zone::City;
    const bool to_city = blend.to == Zone::City;
    // The weight is the city's share of the blend: with b at 0.25 it is 0.75 on leaving the city
    // and 0.25 on nearing it.
    float c = 0;
    if (from_city && to_city) {
        c = 1;
    } else if (from_city) {
        c = 1 - blend.b;
    } else if (to_city) {
        c = blend.b;
    } else {
        return std::nullopt;
    }
    if (!(c > 0)) {
        return std::nullopt;
    }
    return c;
}

struct LayerAlphas {
    float from;
    float to;
    bool draw_to;
};

// The new layer fades in over the old one during the first half of a change; the old one fades
// out underneath during the second half.
LayerAlphas layer_alphas(const ZoneBlend& blend) {
    // At b = 0.25 the old layer is still opaque and the new one at 0.5; at b = 0.75 it is the
    // other way round. One of the two alphas is 1 throughout, so a change never thins both layers
    // at once.
    const float from = std::fmin(2 * (1 - blend.b), 1.0f);
    const float to = std::fmin(2 * blend.b, 1.0f);
    return {from, to, to > 0 && blend.to != blend.from};
}

// y0 is the layer's bottom edge and k the share of the scroll it follows. For a picture 1000 wide,
// k = 0.4 and scroll = 3000 give an offset of 1200 mod 1000 = 200, so tiles start at -200, 800 and
// so on.
void draw_tiled_layer(Canvas& canvas, const Texture& texture, float k, float scroll, float y0,
                      float alpha) {
    const TextureSize size = canvas.texture_size(texture);
    if (size.width <= 0) {
        return;  // a picture without width cannot tile the window
    }
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    float o = std::fmod(k * scroll, w);
    // fmod keeps the sign of its first argument; without this step a negative scroll would leave a
    // gap at the left edge.
    if (o < 0) {
        o += w;
    }
    for (float x = -o; x < kWindowWidth; x += w) {
        canvas.draw_texture(texture, {std::floor(x), y0 - h}, {1, 1, 1, alpha});
    }
}

enum class Depth : std::uint8_t { Far, Mid, Near };

const Texture& zone_layer(const ArtSet& art, Zone zone, Depth depth) {
    // The zone's enum value is the index, so the enum and art.zone_layers must keep the same
    // order; draw_zone_layers checks the length before calling.
    const ZoneLayers& layers = art.zone_layers[static_cast<std::size_t>(zone)];
    switch (depth) {
        case Depth::Far:
            return layers.far;
        case Depth::Mid:
            return layers.mid;
        case Depth::Near:
            break;
    }
    return layers.near;
}

void draw_zone_layers(Canvas& canvas, const ArtSet& art, const ZoneBlend& blend, Depth depth,
                      float k, float scroll, float y0) {
    if (art.zone_layers.size() < kZoneCount) {
        return;  // an incomplete art set; a complete one always has every zone
    }
    const LayerAlphas alphas = layer_alphas(blend);
    draw_tiled_layer(canvas, zone_layer(art, blend.from, depth), k, scroll, y0, alphas.from);
    if (alphas.draw_to) {
        draw_tiled_layer(canvas, zone_layer(art, blend.to, depth), k, scroll, y0, alphas.to);
    }
}

void draw_city_haze(Canvas& canvas, float c) {
    const float f = 0.38f * c;
    // Eight strips from y = 340 to 380 lead up to the even block below them, so the haze has no
    // hard top edge. At c = 1 the fifth strip has alpha 0.38 * 4 / 8 = 0.19.
    for (int j = 0; j < 8; ++j) {
        const float alpha = clamp01(f * static_cast<float>(j) / 8.0f);
        canvas.fill_rect({0, 340.0f + 5.0f * static_cast<float>(j), kWindowWidth, 5},
                         with_alpha(kHaze, alpha));
    }
    canvas.fill_rect({0, 380, kWindowWidth, 260}, with_alpha(kHaze, f));
}

void draw_picture_scenery(Canvas& canvas, const Game& game, const ArtSet& art) {
    const float p = progress(game);
    const ZoneBlend blend = zone_blend(game.miles);
    const Rect whole{0, 0, kWindowWidth, kWindowHeight};

    // The sky turns from the north's to the south's over the flight: the south's over the
    // north's at the flight's progress.
    TextureDraw sky;
    sky.destination = whole;
    canvas.draw_texture_ex(art.sky_north, sky);
    sky.tint = {1, 1, 1, p};
    canvas.draw_texture_ex(art.sky_south, sky);

    draw_flock(canvas, game.clock);

    // The check also keeps the modulo below from dividing by zero.
    if (!art.clouds.empty()) {
        for (const Cloud& cloud : game.clouds) {
            const Texture& texture = art.clouds[cloud.variant % art.clouds.size()];
            const TextureSize size = canvas.texture_size(texture);
            const float w = static_cast<float>(size.width) * cloud.scale * 0.8f;
            const float h = static_cast<float>(size.height) * cloud.scale * 0.8f;
            TextureDraw how;
            // cloud.x is the left edge and cloud.y the vertical middle: a 200 by 100 picture at
            // scale 1 becomes 160 by 80 with its top at cloud.y - 40.
            how.destination = {cloud.x, cloud.y - h / 2, w, h};
            canvas.draw_texture_ex(texture, how);
        }
    }

    draw_zone_layers(canvas, art, blend, Depth::Far, 0.15f, game.scroll, 600);
    draw_zone_layers(canvas, art, blend, Depth::Mid, 0.4f, game.scroll, 640);
    // The haze lies over the far and mid layers but under the buildings, so distant scenery pales
    // while the obstacles stay clear.
    if (const std::optional<float> c = city_weight(blend)) {
        draw_city_haze(canvas, *c);
    }
    draw_buildings(canvas, game, &art);
    draw_zone_layers(canvas, art, blend, Depth::Near, 1.0f, game.scroll, 640);
}

void draw_sky_gradient(Canvas& canvas, float p) {
    const Colour top = kSkyTop.at(p);
    const Colour bottom = kSkyBottom.at(p);
    // Forty bands at a pitch of 14.25 reach 570, the horizon, and the last one's extra pixel slips
    // under the ground drawn later. Dividing by 39 lets the last band reach the full bottom
    // colour.
    for (int i = 0; i < 40; ++i) {
        const float fi = static_cast<float>(i);
        // Each band overlaps the next by a pixel so no seam shows.
        canvas.fill_rect({0, 14.25f * fi, kWindowWidth, 15.25f},
                         mix_colour(top, bottom, std::fmin(fi / 39.0f, 1.0f)));
    }
}

void draw_sun(Canvas& canvas, float p) {
    const Vec2 centre{854, 120 + 40 * (1 - p)};
    canvas.fill_circle(centre, 70, {1.0f, 0.95f, 0.7f, 0.18f});
    canvas.fill_circle(centre, 48, {1.0f, 0.92f, 0.6f, 0.35f});
    canvas.fill_circle(centre, 34, {1.0f, 0.93f, 0.65f, 1.0f});
}

void draw_builtin_clouds(Canvas& canvas, const Game& game) {
    for (const Cloud& cloud : game.clouds) {
        const float s = cloud.scale;
        const float x = cloud.x;
        const float y = cloud.y;
        canvas.fill_circle({x, y}, 28 * s, kCloudWhite);
        canvas.fill_circle({x + 30 * s, y - 12 * s}, 32 * s, kCloudWhite);
        canvas.fill_circle({x + 62 * s, y}, 26 * s, kCloudWhite);
        canvas.fill_rect({x, y - 4 * s, 62 * s, 30 * s}, kCloudWhite);
    }
}

// A ridge is two sine waves around a base height. base must stay above amp1 + amp2, or some
// columns would get negative heights: the far hills range from 120 - 63 = 57 to 183, the near ones
// from 22 to 98.
struct HillShape {
    float speed;  // share of the scroll
    float amp1, freq1, phase1, base, amp2, freq2;
};
constexpr HillShape kFarHillShape{0.15f, 45, 0.004f, 0, 120, 18, 0.011f};
constexpr HillShape kNearHillShape{0.4f, 28, 0.007f, 1.3f, 60, 10, 0.019f};

void draw_hills(Canvas& canvas, float scroll, const HillShape& shape, Colour colour) {
    // Columns 9 wide at a pitch of 8 overlap by a pixel, so the ridge has no gaps.
    for (int column = 0; column < 128; ++column) {
        const float x = 8.0f * static_cast<float>(column);
        const float u = shape.speed * scroll + x;
        const float h = shape.amp1 * std::sin(shape.freq1 * u + shape.phase1) + shape.base +
                        shape.amp2 * std::sin(shape.freq2 * u);
        canvas.fill_rect({x, kHorizon - h, 9, h}, colour);
    }
}

void draw_skyline(Canvas& canvas, float scroll, float c) {
    const float shift = 0.25f * scroll;
    // The slot numbered first has its left edge at or just left of the window's. The hash takes j,
    // not k, so a tower keeps its height while it scrolls.
    const std::int64_t first = saturating_floor_i64(shift / 46.0f);
    const Colour colour = with_alpha(kSkyline, c);
    for (std::int64_t k = -1; k <= 23; ++k) {
        const std::int64_t j = wrapping_add(first, k);
        const float n = 110.0f + 170.0f * unit_hash(wrapping_add(wrapping_mul(17, j), 2));
        canvas.fill_rect({46.0f * static_cast<float>(j) - shift, kHorizon - n, 40, n}, colour);
    }
}

// Derives a whole tree from its slot number j. Each trait hashes j with its own multiplier and
// offset, so that height, kind and colour do not vary in step. A height hash of 0.5 gives h = 36 +
// 28 = 64 and a trunk 25.6 high.
void draw_tree(Canvas& canvas, std::int64_t j, float scroll, float p) {
    const float x = 38.0f * static_cast<float>(j) - scroll + 18.0f * unit_hash(j);
    const float h = 36.0f + 56.0f * unit_hash(wrapping_add(wrapping_mul(7, j), 3));
    const float foot = 576.0f + 8.0f * unit_hash(wrapping_add(wrapping_mul(3, j), 1));
    canvas.fill_rect({x - 2.5f, foot - 0.4f * h, 5, 0.4f * h}, kTrunk);

    if (unit_hash(wrapping_add(wrapping_mul(13, j), 5)) < 0.35f) {
        // Pines stay green all the way south.
        const float y1 = foot - 0.25f * h;
        const float w = 0.32f * h;
        constexpr std::array<float, 3> kTierWidths{1.0f, 0.78f, 0.56f};
        // Each tier is 0.38h high and starts 0.22h above the last, so they overlap. For h = 50 the
        // bases lie 12.5, 23.5 and 34.5 above the foot and the tip at 53.5.
        for (int q = 0; q < 3; ++q) {
            const float yq = y1 - 0.22f * h * static_cast<float>(q);
            const float wq = w * kTierWidths[q];
            canvas.fill_triangle({x - wq, yq}, {x + wq, yq}, {x, yq - 0.38f * h}, kPine);
        }
        return;
    }
    const float r = 0.28f * h;
    const float cy = foot - 0.62f * h;
    const std::int64_t i =
        saturating_floor_i64(4.0f * unit_hash(wrapping_add(wrapping_mul(31, j), 11)));
    // The clamp keeps the index inside the array even if the hash came out as 1, which would give
    // 4.
    const Colour autumn = kAutumnLeaves[static_cast<std::size_t>(i < 0 ? 0 : (i > 3 ? 3 : i))];
    // Leaves turn green as the goose flies south.
    const float g = clamp_range(1.2f * p - 0.1f, 0, 1);
    const Colour crown = mix_colour(autumn, kSummerLeaves, g);
    canvas.fill_circle({x - 0.5f * r, cy + 0.2f * r}, 0.8f * r, crown);
    canvas.fill_circle({x + 0.5f * r, cy + 0.2f * r}, 0.8f * r, crown);
    canvas.fill_circle({x, cy - 0.3f * r}, r, crown);
}

void draw_trees(Canvas& canvas, float scroll, float p) {
    const std::int64_t first = saturating_floor_i64(scroll / 38.0f);
    // Jitter and crown width can bring a tree whose slot begins left of the window into view, so
    // the loop starts two slots early.
    for (std::int64_t k = -2; k <= 28; ++k) {
        draw_tree(canvas, wrapping_add(first, k), scroll, p);
    }
}

void draw_grass(Canvas& canvas, float scroll, Colour colour) {
    const float shift = 1.3f * scroll;
    const std::int64_t first = saturating_floor_i64(shift / 26.0f);
    for (std::int64_t k = 0; k <= 40; ++k) {
        const std::int64_t j = wrapping_add(first, k);
        const float x = 26.0f * static_cast<float>(j) - shift;
        const float y = 600.0f + 34.0f * unit_hash(wrapping_mul(5, j));
        canvas.draw_line({x, y}, {x - 3, y - 8}, 2, colour);
        canvas.draw_line({x + 3, y}, {x + 4, y - 9}, 2, colour);
    }
}

void draw_builtin_scenery(Canvas& canvas, const Game& game) {
    const float p = progress(game);
    const ZoneBlend blend = zone_blend(game.miles);

    draw_sky_gradient(canvas, p);
    draw_sun(canvas, p);
    draw_flock(canvas, game.clock);
    draw_builtin_clouds(canvas, game);
    draw_hills(canvas, game.scroll, kFarHillShape, kFarHills.at(p));
    // The skyline must follow the far hills and precede the near ones, whose columns cover its
    // base.
    if (const std::optional<float> c = city_weight(blend)) {
        draw_skyline(canvas, game.scroll, *c);
    }
    draw_hills(canvas, game.scroll, kNearHillShape, kNearHills.at(p));
    draw_buildings(canvas, game, nullptr);
    // The ground covers the foot of every building.
    canvas.fill_rect({0, kHorizon, kWindowWidth, 70}, kGround.at(p));
    draw_trees(canvas, game.scroll, p);
    draw_grass(canvas, game.scroll, kGrass.at(p));
}

}  // namespace

// Finds the last row whose mile has been reached, then eases towards the next. If the next zone
// starts at mile 500, b is 0 up to 460, about 0.16 at 470 and 0.5 at 480. It nears 1 just before
// 500, where the row advances and b returns to 0 with the new zone as from, so the picture does
// not jump. This needs rows in rising order, at least kBlendMiles apart.
ZoneBlend zone_blend(float miles) {
    std::size_t row = 0;
    while (row + 1 < zone_table.size() && miles >= zone_table[row + 1].mile) {
        ++row;
    }
    if (row + 1 == zone_table.size()) {
        return {zone_table[row].zone, zone_table[row].zone, 0};
    }
    const float h = zone_table[row + 1].mile;
    const float t = clamp_range((miles - (h - kBlendMiles)) / kBlendMiles, 0, 1);
    return {zone_table[row].zone, zone_table[row + 1].zone, t * t * (3 - 2 * t)};
}

void draw_flock(Canvas& canvas, float clock) {
    const float t = clock;
    // One crossing covers 1324 pixels at 14 a second, about 95 seconds. The leader restarts at x =
    // -150 with the whole V left of the window, so the flock flies in instead of popping up.
    const float leader_x = std::fmod(14.0f * t, 1324.0f) - 150.0f;
    const float leader_y = 110.0f + 12.0f * std::sin(0.5f * t);
    // A V that opens to the left: pairs of birds further back and further out.
    constexpr std::array<Vec2, 7> kPlaces{{
        {0, 0},
        {-16, -10},
        {-16, 10},
        {-32, -20},
        {-32, 20},
        {-48, -30},
        {-48, 30},
    }};
    for (int k = 0; k < 7; ++k) {
        const float bx = leader_x + kPlaces[k].x;
        const float by = leader_y + kPlaces[k].y;
        // Each bird flaps a little out of step with the others.
        const float d = 3.0f * std::sin(8.0f * t + static_cast<float>(k));
        canvas.draw_line({bx - 6, by - d}, {bx, by}, 1.5f, kBird);
        canvas.draw_line({bx, by}, {bx + 6, by - d}, 1.5f, kBird);
    }
}

void draw_scenery(Canvas& canvas, const Game& game, const ArtSet* art) {
    if (art != nullptr) {
        draw_picture_scenery(canvas, game, *art);
    } else {
        draw_builtin_scenery(canvas, game);
    }
}

}  // namespace tarvolin
