/*
 * Paints the score, stamina, progress and region readouts over the flight from a Game it only
 * reads. draw_hud lays the two translucent corner panels first, then calls the helpers, so text
 * and bars land on top of their backing. Nothing is kept between frames: the flashing outline and
 * the marker's wings follow game.clock, and the banner's fade follows game.banner_time.
 */
#include "render/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "render/draw_math.h"
#include "render/goose.h"
#include "render/hud_layout.h"
#include "render/text.h"
#include "sim/bugs.h"
#include "sim/route.h"

namespace tarvolin {

namespace {

using namespace hud_layout;

constexpr Colour kPanel{0, 0, 0, 0.3f};
constexpr Colour kOrange{1.0f, 0.65f, 0.2f, 1};
constexpr Colour kWarningRed{0.9f, 0.16f, 0.22f, 1};
constexpr Colour kPaleYellow{1.0f, 0.9f, 0.7f, 1};
constexpr Colour kHintColour{1.0f, 0.75f, 0.3f, 1};

void draw_score_panel(Canvas& canvas, const Game& game) {
    char text[64];
    std::snprintf(text, sizeof text, "Score %u", static_cast<unsigned>(game.score));
    draw_shadowed_text(canvas, text, kScore.at.x, kScore.at.y, kScore.size, kWhite);
    std::snprintf(text, sizeof text, "Bugs %u", static_cast<unsigned>(game.bugs_caught));
    draw_shadowed_text(canvas, text, kBugs.at.x, kBugs.at.y, kBugs.size, kWhite);
    // draw_hud makes the panel taller under the same combo >= 2 test, so the two conditions must
    // change together or the combo lines spill out of the panel.
    if (game.combo >= 2) {
        std::snprintf(text, sizeof text, "Combo %u (x%u)", static_cast<unsigned>(game.combo),
                      static_cast<unsigned>(std::min(game.combo, kMaxMultiplier)));
        draw_shadowed_text(canvas, text, kCombo.at.x, kCombo.at.y, kCombo.size, kOrange);
        const float c = clamp01(game.combo_timer / kComboWindow);
        canvas.fill_rect({kComboBar.x, kComboBar.y, kComboBar.w * c, kComboBar.h}, kOrange);
    }
}

void draw_stamina_bar(Canvas& canvas, const Game& game) {
    const float v = game.stamina / kFullStamina;
    canvas.fill_rect(kStaminaFrame, {0, 0, 0, 0.45f});
    // v is not clamped here, so the fill stays inside its frame only while stamina lies between 0
    // and kFullStamina; half stamina gives 150 of the 300 pixels.
    canvas.fill_rect({kStaminaFill.x, kStaminaFill.y, kStaminaFill.w * v, kStaminaFill.h},
                     stamina_colour(game.stamina));
    // The outline flashes red about once a second while the goose is nearly worn out.
    const bool warn = v < 0.25f && std::sin(6.0f * game.clock) > 0;
    canvas.outline_rect(kStaminaFrame, kStaminaOutline, warn ? kWarningRed : kWhite);
    draw_centred_text(canvas, "STAMINA", kStaminaLabel.y, kStaminaLabel.size, kWhite);
}

void draw_progress_panel(Canvas& canvas, const Game& game, const ArtSet* art) {
    const float f = clamp01(game.miles / kRouteMiles);
    canvas.fill_rect(kProgressTrack, {0, 0, 0, 0.4f});
    canvas.fill_rect({kProgressTrack.x, kProgressTrack.y, kProgressTrack.w * f, kProgressTrack.h},
                     {1, 1, 1, 0.9f});
    // Half way along the route the fill ends at x = 764 + 115 = 879 and the marker sits at 873.
    // Its tilt stays 0 whatever the goose in flight is doing.
    draw_goose(canvas, art, kMarkerStart.x + kProgressTrack.w * f, kMarkerStart.y, 0,
               9.0f * game.clock, kMarkerScale);

    char text[96];
    std::snprintf(text, sizeof text, "%.0f / %.0f mi  SOUTH >", static_cast<double>(game.miles),
                  static_cast<double>(kRouteMiles));
    draw_shadowed_text(canvas, text, kMiles.at.x, kMiles.at.y, kMiles.size, kWhite);
    draw_shadowed_text(canvas, region_at(game.miles), kRegion.at.x, kRegion.at.y, kRegion.size,
                       kPaleYellow);
}

void draw_region_banner(Canvas& canvas, const Game& game) {
    // Written as a negation so that a NaN time also hides the banner.
    if (!(game.banner_time > 0) || game.phase != Phase::Flying) {
        return;
    }
    // Fully visible until its last half second, then it fades out.
    const float a = std::fmin(2 * game.banner_time, 1.0f);
    const std::string_view hint = region_hint(game.region_name);
    const float box_height = hint.empty() ? kBannerBox.h : kBannerHintHeight;
    // Box and texts share the factor a so they fade together: with 0.25 seconds left, a is 0.5 and
    // the box's alpha 0.2.
    canvas.fill_rect({kBannerBox.x, kBannerBox.y, kBannerBox.w, box_height}, {0, 0, 0, 0.4f * a});
    draw_centred_text(canvas, game.region_name, kBannerName.y, kBannerName.size, {1, 1, 1, a});
    if (!hint.empty()) {
        draw_centred_text(canvas, hint, kBannerHint.y, kBannerHint.size,
                          with_alpha(kHintColour, a));
    }
}

}  // namespace

Colour stamina_colour(float stamina) {
    // The two linear halves meet at half stamina in {0.95, 0.85, 0.2}, so the colour does not jump
    // there. At 75% k is 0.5, giving red 0.625; at 25% k is 0.5 again, giving green 0.55.
    const float v = stamina / kFullStamina;
    if (v > 0.5f) {
        const float k = clamp_range(2 * (v - 0.5f), 0, 1);
        return {0.95f - 0.65f * k, 0.85f, 0.2f + 0.15f * k, 1};
    }
    const float k = clamp_range(2 * v, 0, 1);
    return {0.95f, 0.25f + 0.6f * k, 0.2f, 1};
}

void draw_hud(Canvas& canvas, const Game& game, const ArtSet* art) {
    canvas.fill_rect({kScorePanel.x, kScorePanel.y, kScorePanel.w,
                      game.combo >= 2 ? kScorePanelComboHeight : kScorePanel.h},
                     kPanel);
    canvas.fill_rect(kProgressPanel, kPanel);
    draw_score_panel(canvas, game);
    draw_stamina_bar(canvas, game);
    draw_progress_panel(canvas, game, art);
    draw_region_banner(canvas, game);
}

}  // namespace tarvolin
