#include "render/obstacles.h"

#include <array>
#include <cmath>
#include <vector>

#include "render/draw_math.h"
#include "render/unit_hash.h"
#include "sim/obstacles.h"

namespace tarvolin {

namespace {

constexpr std::array<Colour, 4> kBuildingBodies{{
    {0.62f, 0.27f, 0.18f, 1},
    {0.2f, 0.55f, 0.7f, 1},
    {0.85f, 0.78f, 0.62f, 1},
    {0.22f, 0.25f, 0.3f, 1},
}};
constexpr Colour kLitWindow{1.0f, 0.85f, 0.45f, 1};
constexpr Colour kDarkWindow{0.15f, 0.2f, 0.3f, 1};
constexpr float kLitShare = 0.4f;

constexpr float kBuildingWindowRowStart = 14;
constexpr float kBuildingWindowRowStep = 32;
constexpr float kBuildingWindowColumnStart = 12;
constexpr float kBuildingWindowColumnStep = 26;
constexpr float kBuildingWindowRightMargin = 22;
constexpr float kBuildingWindowWidth = 14;
constexpr float kBuildingWindowHeight = 18;
// Far more rows or columns than any building can have; only guards against absurd input.
constexpr int kMaxBuildingWindowSteps = 4096;

struct KiteColours {
    Colour a;
    Colour b;
};
constexpr std::array<KiteColours, 4> kKiteColours{{
    {{0.9f, 0.15f, 0.1f, 1}, {1.0f, 0.8f, 0.0f, 1}},
    {{0.2f, 0.6f, 0.95f, 1}, {1, 1, 1, 1}},
    {{0.95f, 0.5f, 0.1f, 1}, {1, 1, 1, 1}},
    {{0.3f, 0.8f, 0.4f, 1}, {0.95f, 0.9f, 0.2f, 1}},
}};

void draw_builtin_building(Canvas& canvas, const Obstacle& o, float w, float h) {
    canvas.fill_rect({o.x, o.y, w, h}, kBuildingBodies[o.variant % 4]);
    // Rows run down to the bottom of the window, not of the building: the ground covers the foot.
    float ry = o.y + kBuildingWindowRowStart;
    for (int row = 0; ry < kWindowHeight && row < kMaxBuildingWindowSteps; ++row) {
        float cx = o.x + kBuildingWindowColumnStart;
        for (int column = 0;
             cx < o.x + w - kBuildingWindowRightMargin && column < kMaxBuildingWindowSteps;
             ++column) {
            const bool lit = building_window_lit(o.y, o.variant, column, row);
            canvas.fill_rect({cx, ry, kBuildingWindowWidth, kBuildingWindowHeight},
                             lit ? kLitWindow : kDarkWindow);
            cx += kBuildingWindowColumnStep;
        }
        ry += kBuildingWindowRowStep;
    }
}

void draw_builtin_plane(Canvas& canvas, const Obstacle& o, float w, float h, float t) {
    const float x = o.x;
    const float y = o.y;
    const bool jet = o.variant == 0;
    const Colour body = jet ? kWhite : Colour{0.85f, 0.15f, 0.12f, 1};
    const Colour accent = jet ? Colour{0.15f, 0.4f, 0.85f, 1} : kWhite;
    canvas.fill_ellipse({x + 0.5f * w, y + 0.55f * h}, 0.5f * w, 0.32f * h, 0, body);
    canvas.fill_rect({x + 0.1f * w, y + 0.55f * h, 0.8f * w, 3}, accent);
    canvas.fill_triangle({x + 0.78f * w, y + 0.4f * h}, {x + w, y}, {x + w, y + 0.5f * h}, accent);
    canvas.fill_triangle({x + 0.4f * w, y + 0.6f * h}, {x + 0.6f * w, y + 0.6f * h},
                         {x + 0.62f * w, y + h}, accent);
    if (o.variant == 1) {
        // The blade's length swings through zero fast enough to read as a spinning propeller.
        const float d = 0.45f * h * std::sin(60.0f * t);
        canvas.draw_line({x, y + 0.55f * h - d}, {x, y + 0.55f * h + d}, 2,
                         {0.31f, 0.31f, 0.31f, 1});
    }
}

void draw_builtin_kite(Canvas& canvas, const Obstacle& o, float w, float h, float t) {
    const float x = o.x;
    const float y = o.y;
    const KiteColours colours = kKiteColours[o.variant % 4];
    const float cx = x + 0.5f * w;
    const float my = y + 0.35f * h;  // the cross bar
    const float yb = y + 0.8f * h;   // the bottom tip
    const float xr = x + w;
    canvas.fill_triangle({cx, y}, {x, my}, {cx, my}, colours.a);
    canvas.fill_triangle({cx, y}, {xr, my}, {cx, my}, colours.b);
    canvas.fill_triangle({x, my}, {cx, yb}, {cx, my}, colours.b);
    canvas.fill_triangle({xr, my}, {cx, yb}, {cx, my}, colours.a);
    canvas.draw_line({cx, yb}, {cx + 6.0f * std::sin(3.0f * t + o.sway_phase), y + h}, 3,
                     colours.a);
}

const Texture* obstacle_texture(const ArtSet& art, const Obstacle& o) {
    const std::vector<Texture>* list = nullptr;
    switch (o.kind) {
        case ObstacleKind::Building:
            list = &art.building_textures;
            break;
        case ObstacleKind::Plane:
            list = &art.plane_textures;
            break;
        case ObstacleKind::Kite:
            list = &art.kite_textures;
            break;
    }
    if (list == nullptr || o.variant >= list->size()) {
        return nullptr;
    }
    return &(*list)[o.variant];
}

void draw_obstacle_picture(Canvas& canvas, const Obstacle& o, const ArtSet& art, float t) {
    const Texture* texture = obstacle_texture(art, o);
    if (texture == nullptr) {
        return;  // a look the art does not have; nothing sensible to draw
    }
    // Pictures sit on whole pixels so their edges stay crisp while they scroll.
    const float x = std::floor(o.x);
    if (o.kind != ObstacleKind::Kite) {
        canvas.draw_texture(*texture, {x, o.y}, kWhite);
        return;
    }
    const TextureSize size = canvas.texture_size(*texture);
    TextureDraw how;
    how.destination = {x, o.y, static_cast<float>(size.width), static_cast<float>(size.height)};
    how.rotation = 0.12f * std::sin(1.3f * t + o.sway_phase);  // about the picture's centre
    canvas.draw_texture_ex(*texture, how);
}

constexpr Colour kKiteString{1.0f, 1.0f, 1.0f, 0.65f};
constexpr int kStringSegments = 12;
constexpr float kStringGround = 600;  // strings run down to this height

Vec2 string_point(Vec2 a, Vec2 k, Vec2 e, float t) {
    const float u = 1 - t;
    return {u * u * a.x + 2 * t * u * k.x + t * t * e.x,
            u * u * a.y + 2 * t * u * k.y + t * t * e.y};
}

void draw_kite_string(Canvas& canvas, const Obstacle& kite, Vec2 size) {
    const Vec2 anchor{kite.x + 0.5f * size.x, kite.y + 0.55f * size.y};
    const Vec2 ground{anchor.x - (kStringGround - anchor.y) * 0.55f, kStringGround};
    // The string sags a little to the right of and below the straight line.
    const Vec2 control{(anchor.x + ground.x) / 2 + 18, (anchor.y + kStringGround) / 2 + 30};
    Vec2 previous = anchor;
    for (int i = 1; i <= kStringSegments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kStringSegments);
        const Vec2 next = string_point(anchor, control, ground, t);
        canvas.draw_line(previous, next, 1.5f, kKiteString);
        previous = next;
    }
}

void draw_plane_warning(Canvas& canvas, const Obstacle& plane, float height, float clock) {
    const float cy = plane.y + 0.5f * height;
    const float a = 0.6f + 0.4f * std::sin(14.0f * clock);
    canvas.fill_triangle({990, cy - 20}, {970, cy + 16}, {1010, cy + 16}, {1.0f, 0.8f, 0.1f, a});
    canvas.draw_text("!", {985, cy + 12}, 30, kBlack);
}

}  // namespace

void draw_buildings(Canvas& canvas, const Game& game, const ArtSet* art) {
    for (const Obstacle& obstacle : game.obstacles) {
        if (obstacle.kind != ObstacleKind::Building) {
            continue;
        }
        if (const std::optional<Vec2> size = look_size(game.variants, obstacle)) {
            draw_obstacle(canvas, obstacle, art, size->x, size->y, game.clock);
        }
    }
}

// Every string goes down before any kite, so no string ever crosses a kite. Two passes over the
// obstacles keep the frame free of a gathered list.
void draw_kites(Canvas& canvas, const Game& game, const ArtSet* art) {
    for (const Obstacle& obstacle : game.obstacles) {
        if (obstacle.kind != ObstacleKind::Kite) {
            continue;
        }
        if (const std::optional<Vec2> size = look_size(game.variants, obstacle)) {
            draw_kite_string(canvas, obstacle, *size);
        }
    }
    for (const Obstacle& obstacle : game.obstacles) {
        if (obstacle.kind != ObstacleKind::Kite) {
            continue;
        }
        if (const std::optional<Vec2> size = look_size(game.variants, obstacle)) {
            draw_obstacle(canvas, obstacle, art, size->x, size->y, game.clock);
        }
    }
}

// A plane still right of the window shows only its warning sign at the edge.
void draw_planes(Canvas& canvas, const Game& game, const ArtSet* art) {
    for (const Obstacle& obstacle : game.obstacles) {
        if (obstacle.kind != ObstacleKind::Plane) {
            continue;
        }
        const std::optional<Vec2> size = look_size(game.variants, obstacle);
        if (!size) {
            continue;
        }
        if (obstacle.x > kWindowWidth) {
            draw_plane_warning(canvas, obstacle, size->y, game.clock);
        } else {
            draw_obstacle(canvas, obstacle, art, size->x, size->y, game.clock);
        }
    }
}

std::optional<Vec2> look_size(const VariantLists& looks, const Obstacle& obstacle) {
    const SpriteVariant* look = obstacle_look(looks, obstacle);
    if (look == nullptr) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(look->width), static_cast<float>(look->height)};
}

bool building_window_lit(float building_top, std::uint32_t variant, int column, int row) {
    // The lit pattern is keyed to the window's place inside the building, plus the building's own
    // top (to whole pixels) and look, so a scrolling building keeps its lights: keying it to the
    // screen position would make the windows flicker on and off as the building moves.
    const std::int64_t offset_x = static_cast<std::int64_t>(kBuildingWindowColumnStart) +
                                  static_cast<std::int64_t>(kBuildingWindowColumnStep) * column;
    const std::int64_t offset_y = static_cast<std::int64_t>(kBuildingWindowRowStart) +
                                  static_cast<std::int64_t>(kBuildingWindowRowStep) * row;
    const std::int64_t top = saturating_i64(building_top);
    std::int64_t n = wrapping_mul(7, offset_x);
    n = wrapping_add(n, wrapping_mul(13, wrapping_add(top, offset_y)));
    n = wrapping_add(n, static_cast<std::int64_t>(variant));
    return unit_hash(n) < kLitShare;
}

void draw_obstacle(Canvas& canvas, const Obstacle& obstacle, const ArtSet* art, float w, float h,
                   float t) {
    if (art != nullptr) {
        draw_obstacle_picture(canvas, obstacle, *art, t);
        return;
    }
    switch (obstacle.kind) {
        case ObstacleKind::Building:
            draw_builtin_building(canvas, obstacle, w, h);
            break;
        case ObstacleKind::Plane:
            draw_builtin_plane(canvas, obstacle, w, h, t);
            break;
        case ObstacleKind::Kite:
            draw_builtin_kite(canvas, obstacle, w, h, t);
            break;
    }
}

}  // namespace tarvolin
