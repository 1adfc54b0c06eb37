#include "render/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "render/draw_math.h"
#include "render/goose.h"
#include "render/text.h"
#include "sim/bugs.h"
#include "sim/route.h"

namespace tarvolin {

namespace {

constexpr Colour kPanel{0, 0, 0, 0.3f};
constexpr Colour kOrange{1.0f, 0.65f, 0.2f, 1};
constexpr Colour kWarningRed{0.9f, 0.16f, 0.22f, 1};
constexpr Colour kPaleYellow{1.0f, 0.9f, 0.7f, 1};
constexpr Colour kHintColour{1.0f, 0.75f, 0.3f, 1};

void draw_score_panel(Canvas& canvas, const Game& game) {
    char text[64];
    std::snprintf(text, sizeof text, "Score %u", static_cast<unsigned>(game.score));
    draw_shadowed_text(canvas, text, 20, 40, 36, kWhite);
    std::snprintf(text, sizeof text, "Bugs %u", static_cast<unsigned>(game.bugs_caught));
    draw_shadowed_text(canvas, text, 20, 68, 24, kWhite);
    if (game.combo >= 2) {
        std::snprintf(text, sizeof text, "Combo %u (x%u)", static_cast<unsigned>(game.combo),
                      static_cast<unsigned>(std::min(game.combo, kMaxMultiplier)));
        draw_shadowed_text(canvas, text, 20, 96, 26, kOrange);
        const float c = clamp01(game.combo_timer / kComboWindow);
        canvas.fill_rect({20, 104, 140 * c, 4}, kOrange);
    }
}

void draw_stamina_bar(Canvas& canvas, const Game& game) {
    const float v = game.stamina / 100.0f;
    canvas.fill_rect({359, 19, 306, 24}, {0, 0, 0, 0.45f});
    canvas.fill_rect({362, 22, 300 * v, 18}, stamina_colour(game.stamina));
    // The outline flashes red about once a second while the goose is nearly worn out.
    const bool warn = v < 0.25f && std::sin(6.0f * game.clock) > 0;
    canvas.outline_rect({359, 19, 306, 24}, 2, warn ? kWarningRed : kWhite);
    draw_centred_text(canvas, "STAMINA", 36, 18, kWhite);
}

void draw_progress_panel(Canvas& canvas, const Game& game, const ArtSet* art) {
    const float f = clamp01(game.miles / kRouteMiles);
    canvas.fill_rect({764, 28, 230, 6}, {0, 0, 0, 0.4f});
    canvas.fill_rect({764, 28, 230 * f, 6}, {1, 1, 1, 0.9f});
    draw_goose(canvas, art, 758 + 230 * f, 32, 0, 9.0f * game.clock, 0.32f);

    char text[96];
    std::snprintf(text, sizeof text, "%.0f / %.0f mi  SOUTH >", static_cast<double>(game.miles),
                  static_cast<double>(kRouteMiles));
    draw_shadowed_text(canvas, text, 764, 62, 22, kWhite);
    draw_shadowed_text(canvas, region_at(game.miles), 764, 84, 22, kPaleYellow);
}

void draw_region_banner(Canvas& canvas, const Game& game) {
    if (!(game.banner_time > 0) || game.phase != Phase::Flying) {
        return;
    }
    // Fully visible until its last half second, then it fades out.
    const float a = std::fmin(2 * game.banner_time, 1.0f);
    const std::string_view hint = region_hint(game.region_name);
    const float box_height = hint.empty() ? 50.0f : 82.0f;
    canvas.fill_rect({252, 118, 520, box_height}, {0, 0, 0, 0.4f * a});
    draw_centred_text(canvas, game.region_name, 156, 40, {1, 1, 1, a});
    if (!hint.empty()) {
        draw_centred_text(canvas, hint, 188, 26, with_alpha(kHintColour, a));
    }
}

}  // namespace

Colour stamina_colour(float stamina) {
    const float v = stamina / 100.0f;
    if (v > 0.5f) {
        const float k = clamp_range(2 * (v - 0.5f), 0, 1);
        return {0.95f - 0.65f * k, 0.85f, 0.2f + 0.15f * k, 1};
    }
    const float k = clamp_range(2 * v, 0, 1);
    return {0.95f, 0.25f + 0.6f * k, 0.2f, 1};
}

void draw_hud(Canvas& canvas, const Game& game, const ArtSet* art) {
    canvas.fill_rect({10, 10, 190, game.combo >= 2 ? 106.0f : 68.0f}, kPanel);
    canvas.fill_rect({752, 10, 256, 84}, kPanel);
    draw_score_panel(canvas, game);
    draw_stamina_bar(canvas, game);
    draw_progress_panel(canvas, game, art);
    draw_region_banner(canvas, game);
}

}  // namespace tarvolin
