/*
 * Paints the title, pause and game-over layers over whatever is already on the canvas. Each begins
 * with a translucent black wash across the whole window, so the picture beneath shows through
 * dimmed, and then sets its text on top. The order of the calls is the stacking order, so a wash
 * or a card has to be filled before the things that stand on it. The functions only read the game
 * and keep nothing between frames: blinking comes from the clock they are given.
 */
#include "render/screens.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "render/bugs.h"
#include "render/draw_math.h"
#include "render/text.h"
#include "sim/bugs.h"
#include "sim/flight_end.h"
#include "sim/update_game.h"

namespace tarvolin {

namespace {

constexpr Colour kGold{1.0f, 0.8f, 0.0f, 1};
constexpr Rect kWholeWindow{0, 0, kWindowWidth, kWindowHeight};

// Both "click" invitations blink with this rhythm and show for the larger part of it.
bool invitation_visible(float clock) {
    // One blink lasts 2π / 2.5, about 2.5 of clock time. The sine is above -0.3 for some 60% of
    // that, so the text shows for about 1.5 and hides for about 1. At clock 0 the sine is 0, so it
    // starts visible.
    return std::sin(2.5f * clock) > -0.3f;
}

// The points and colour on each card are the insect's own, from the rules.
struct LegendCard {
    BugKind kind;
    std::string_view name;
};

// The order here is the order of the cards from left to right. A list shorter than kBugKindCount
// would still compile and leave cards with an empty name.
constexpr std::array<LegendCard, kBugKindCount> kLegend{{
    {BugKind::Gnat, "Gnat"},
    {BugKind::Beetle, "Beetle"},
    {BugKind::Dragonfly, "Dragonfly"},
    {BugKind::Firefly, "Firefly"},
}};

// Lightened towards white so the dark gnat colour stays readable on the card.
Colour lighten(Colour c) {
    // Each channel goes 35% of the way to 1: 0 becomes 0.35, 0.6 becomes 0.74 and 1 stays 1, so no
    // channel passes 1.
    return {c.r + 0.35f * (1 - c.r), c.g + 0.35f * (1 - c.g), c.b + 0.35f * (1 - c.b), 1};
}

void draw_legend(Canvas& canvas, const Game& game, const ArtSet* art) {
    for (std::size_t i = 0; i < kLegend.size(); ++i) {
        const LegendCard& card = kLegend[i];
        const BugKindInfo& info = bug_info(card.kind);
        // bx runs 182, 357, 532, 707. A card starts 10 left of it and is 160 wide, which leaves a
        // gap of 15 before the next.
        const float bx = 182.0f + 175.0f * static_cast<float>(i);
        canvas.fill_rect({bx - 10, 384, 160, 64}, {0, 0, 0, 0.35f});
        draw_bug(canvas, art, card.kind, bx + 18, 416, game.clock, 0.8f);
        draw_shadowed_text(canvas, card.name, bx + 48, 412, 22, kWhite);
        char points[32];
        if (info.points == 1) {
            std::snprintf(points, sizeof points, "1 pt");
        } else {
            std::snprintf(points, sizeof points, "%u pts", static_cast<unsigned>(info.points));
        }
        draw_shadowed_text(canvas, points, bx + 48, 436, 20, lighten(info.colour));
    }
}

}  // namespace

void draw_title_screen(Canvas& canvas, const Game& game, const ArtSet* art) {
    canvas.fill_rect(kWholeWindow, {0, 0, 0, 0.25f});
    draw_centred_text(canvas, "TARVOLIN", 130, 80, kWhite);
    draw_centred_text(canvas, "Fly 1,500 miles south before winter sets in", 172, 28,
                      {1.0f, 0.92f, 0.75f, 1});
    draw_centred_text(canvas, "Move your mouse up and down to fly. Catch bugs for points.", 300, 26,
                      kWhite);
    draw_centred_text(canvas, "Bugs restore stamina. Run out and your goose has to land!", 330, 26,
                      kWhite);
    draw_centred_text(canvas, "Dodge airplanes and buildings in Chicago, and kites at the beach!",
                      360, 26, {1.0f, 0.75f, 0.3f, 1});
    draw_legend(canvas, game, art);
    char combo_line[96];
    // With the longest unsigned number the line takes 73 characters, so it fits the buffer with
    // its closing zero.
    std::snprintf(combo_line, sizeof combo_line,
                  "Catch bugs in quick succession for a combo multiplier (up to x%u)",
                  static_cast<unsigned>(kMaxMultiplier));
    draw_centred_text(canvas, combo_line, 476, 22, kWhite);
    // The box stays while the text inside it blinks.
    canvas.fill_rect({322, 498, 380, 46}, {0, 0, 0, 0.45f});
    if (invitation_visible(game.clock)) {
        draw_centred_text(canvas, "Click to take off", 530, 40, kGold);
    }
    // A best score of 0 counts as none yet, and the line is left out.
    if (game.best_score != 0) {
        char text[48];
        std::snprintf(text, sizeof text, "Best score: %u", static_cast<unsigned>(game.best_score));
        draw_centred_text(canvas, text, 600, 24, kWhite);
    }
}

void draw_pause_screen(Canvas& canvas) {
    canvas.fill_rect(kWholeWindow, {0, 0, 0, 0.4f});
    draw_centred_text(canvas, "PAUSED", 288, 64, kWhite);
    draw_centred_text(canvas, "Press P / Space or click to resume", 332, 26, kWhite);
}

void draw_game_over(Canvas& canvas, const Game& game, std::string_view title,
                    std::string_view subtitle, Colour title_colour) {
    canvas.fill_rect(kWholeWindow, {0, 0, 0, 0.45f});
    draw_centred_text(canvas, title, 200, 70, title_colour);
    draw_centred_text(canvas, subtitle, 245, 28, kWhite);

    // The buffer is reused for several lines, so each must be drawn before the next is formatted.
    char text[128];
    std::snprintf(text, sizeof text, "Score: %u", static_cast<unsigned>(game.score));
    draw_centred_text(canvas, text, 320, 48, kWhite);
    std::snprintf(text, sizeof text, "Bugs caught: %u    Best combo: %u    Crashes: %u",
                  static_cast<unsigned>(game.bugs_caught), static_cast<unsigned>(game.best_combo),
                  static_cast<unsigned>(game.crashes));
    draw_centred_text(canvas, text, 362, 26, kWhite);

    if (shows_new_best(game)) {
        draw_centred_text(canvas, "New best score!", 400, 26, kGold);
    } else {
        std::snprintf(text, sizeof text, "Best score: %u", static_cast<unsigned>(game.best_score));
        draw_centred_text(canvas, text, 400, 26, kGold);
    }

    // A click only restarts after the guard time, so the invitation waits as long.
    if (game.phase_time > kRestartDelay && invitation_visible(game.clock)) {
        // The blink follows the clock, not phase_time, so the delay may end in a hidden stretch
        // and the text then first appears up to about 1 later.
        draw_centred_text(canvas, "Click to fly again", 480, 36, kGold);
    }
}

}  // namespace tarvolin
