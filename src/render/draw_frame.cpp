/*
 * Paints the game state as layers, each over the one before: the world from scenery to popups,
 * then the crash flash, then whatever the current phase lays on top. The order of the calls is the
 * depth order, so moving one changes what hides what. The game is only read here; fades and
 * blinking are worked out from its timers.
 */
#include "render/draw_frame.h"

#include <cmath>
#include <cstdio>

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

constexpr int kPopupSize = 26;

void draw_player_goose(Canvas& canvas, const Game& game, const ArtSet* art) {
    // The goose blinks while it is immune after a crash.
    if (game.immunity > 0 && !(std::sin(24.0f * game.clock) > 0)) {
        // The sine is positive for half of each 2π / 24 period, about 0.26 on the clock, so the
        // goose shows for 0.13 and hides for 0.13.
        return;
    }
    draw_goose(canvas, art, kGooseX, game.goose_y, goose_tilt(game.goose_vy), game.wing_phase, 1);
}

void draw_particles(Canvas& canvas, const Game& game) {
    for (const Particle& particle : game.particles) {
        // A particle stays opaque until its life drops to 0.5, then fades evenly: a life of 0.25
        // gives alpha 0.5.
        canvas.fill_circle({particle.x, particle.y}, particle.radius,
                           with_alpha(particle.colour, clamp01(2 * particle.life)));
    }
}

void draw_popups(Canvas& canvas, const Game& game) {
    for (const Popup& popup : game.popups) {
        const float f = popup.life / popup.max_life;
        // The shadow goes first so the text covers it, and it has half the text's alpha throughout
        // the fade.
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
    // A string_view need not end in a null, so its length is passed as the precision. A line too
    // long for the buffer is cut short.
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
        // Painted before the phase screen, so the red tints the world but not the HUD. A flash of
        // 0.5 gives alpha 0.3.
        canvas.fill_rect({0, 0, kWindowWidth, kWindowHeight},
                         {1.0f, 0.1f, 0.05f, 0.6f * game.flash});
    }
    draw_phase_screen(canvas, game, art);
}

}  // namespace tarvolin
