#include "render/draw_frame.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "render/bugs.h"
#include "render/draw_math.h"
#include "render/goose.h"
#include "render/hud.h"
#include "render/obstacles.h"
#include "render/scenery.h"
#include "render/screens.h"
#include "sim/goose.h"
#include "sim/route.h"

namespace tarvolin {

namespace {

constexpr Colour kKiteString{1.0f, 1.0f, 1.0f, 0.65f};
constexpr int kStringSegments = 12;
constexpr float kStringGround = 600;  // strings run down to this height
constexpr int kPopupSize = 26;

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

void draw_plane_warning(Canvas& canvas, const Obstacle& plane, float height, float clock) {
    const float cy = plane.y + 0.5f * height;
    const float a = 0.6f + 0.4f * std::sin(14.0f * clock);
    canvas.fill_triangle({990, cy - 20}, {970, cy + 16}, {1010, cy + 16}, {1.0f, 0.8f, 0.1f, a});
    canvas.draw_text("!", {985, cy + 12}, 30, kBlack);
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

void draw_player_goose(Canvas& canvas, const Game& game, const ArtSet* art) {
    // The goose blinks while it is immune after a crash.
    if (game.immunity > 0 && !(std::sin(24.0f * game.clock) > 0)) {
        return;
    }
    draw_goose(canvas, art, kGooseX, game.goose_y, goose_tilt(game.goose_vy), game.wing_phase, 1);
}

void draw_particles(Canvas& canvas, const Game& game) {
    for (const Particle& particle : game.particles) {
        canvas.fill_circle({particle.x, particle.y}, particle.radius,
                           with_alpha(particle.colour, clamp01(2 * particle.life)));
    }
}

void draw_popups(Canvas& canvas, const Game& game) {
    for (const Popup& popup : game.popups) {
        const float f = popup.life / popup.max_life;
        canvas.draw_text(popup.text, {popup.x + 1.5f, popup.y + 1.5f}, kPopupSize,
                         {0, 0, 0, clamp01(0.5f * f)});
        canvas.draw_text(popup.text, {popup.x, popup.y}, kPopupSize,
                         with_alpha(popup.colour, clamp01(f)));
    }
}

void draw_end_screen(Canvas& canvas, const Game& game) {
    if (game.phase == Phase::Arrived) {
        draw_game_over(canvas, game, "YOU MADE IT SOUTH!",
                       "Welcome to the warm Gulf Coast for the winter.", {1.0f, 0.8f, 0.0f, 1});
        return;
    }
    const std::string_view region = region_at(game.miles);
    char subtitle[128];
    std::snprintf(subtitle, sizeof subtitle, "Your goose landed in %.*s after %.0f miles.",
                  static_cast<int>(region.size()), region.data(), static_cast<double>(game.miles));
    draw_game_over(canvas, game, "TOO TIRED TO FLY", subtitle, {1.0f, 0.55f, 0.45f, 1});
}

void draw_phase_screen(Canvas& canvas, const Game& game, const ArtSet* art) {
    switch (game.phase) {
        case Phase::Title:
            draw_title_screen(canvas, game, art);
            break;
        case Phase::Flying:
            draw_hud(canvas, game, art);
            break;
        case Phase::Paused:
            draw_hud(canvas, game, art);
            draw_pause_screen(canvas);
            break;
        case Phase::Tired:
        case Phase::Arrived:
            draw_hud(canvas, game, art);
            draw_end_screen(canvas, game);
            break;
    }
}

}  // namespace

void draw_frame(Canvas& canvas, const Game& game, const ArtSet* art) {
    draw_scenery(canvas, game, art);
    draw_kites(canvas, game, art);
    for (const Bug& bug : game.bugs) {
        draw_bug(canvas, art, bug.kind, bug.x, bug.y, bug.age + bug.wave_phase, 1);
    }
    draw_planes(canvas, game, art);
    draw_player_goose(canvas, game, art);
    draw_particles(canvas, game);
    draw_popups(canvas, game);
    if (game.flash > 0) {
        canvas.fill_rect({0, 0, kWindowWidth, kWindowHeight},
                         {1.0f, 0.1f, 0.05f, 0.6f * game.flash});
    }
    draw_phase_screen(canvas, game, art);
}

}  // namespace tarvolin
