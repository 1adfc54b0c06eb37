/*
 * Draws the heads-up display for a made-up game state onto a canvas that records the drawing
 * calls, then checks rectangles, texts and triangles against fixed numbers. Every case builds its
 * own Game and canvas, because the checks depend on exact call counts and on drawing order. Most
 * parts are picked out of the recording by their top-left corner, their text or their colour.
 * Where a count is asserted before indexing, a mismatch ends the whole test, so later cases of its
 * table do not run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "render/hud.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

// Where the heads-up display's parts belong, written out from the game's definition rather than
// read from the drawing's own layout header, so a wrong number there fails here. A text's y is
// its baseline.
struct TextSpot {
    Vec2 at;
    int size;
};
// A centred text has no x of its own: centred_x works it out from the text's width at this size,
// so only the baseline and the size are pinned.
struct CentredSpot {
    float y;
    int size;
};
constexpr Rect kScorePanel{10, 10, 190, 68};
// Replaces the panel's plain height of 68 once a combo shows. From its top at 10 the panel then
// reaches 116 instead of 78, which takes in the combo baseline at 96 and the timer bar ending at
// 108.
constexpr float kScorePanelComboHeight = 106;
constexpr TextSpot kScore{{20, 40}, 36};
constexpr TextSpot kBugs{{20, 68}, 24};
constexpr TextSpot kCombo{{20, 96}, 26};
constexpr Rect kComboBar{20, 104, 140, 4};
constexpr Rect kStaminaFrame{359, 19, 306, 24};
// A full bar sits 3 px inside the frame on each side: 359 + 3 = 362 and 306 - 6 = 300. At that
// width one point of stamina is 3 px.
constexpr Rect kStaminaFill{362, 22, 300, 18};
constexpr float kStaminaOutline = 2;
constexpr CentredSpot kStaminaLabel{36, 18};
constexpr Rect kProgressPanel{752, 10, 256, 84};
constexpr Rect kProgressTrack{764, 28, 230, 6};
// The marker starts 6 px left of the track, and the filled length is measured from here, not from
// the track's own x.
constexpr Vec2 kMarkerStart{758, 32};
constexpr float kMarkerScale = 0.32f;
constexpr TextSpot kMiles{{764, 62}, 22};
constexpr TextSpot kRegion{{764, 84}, 22};
constexpr Rect kBannerBox{252, 118, 520, 50};
// With a hint the box runs from 118 to 200, enough for the hint's baseline at 188; without one it
// ends at 168.
constexpr float kBannerHintHeight = 82;
constexpr CentredSpot kBannerName{156, 40};
constexpr CentredSpot kBannerHint{188, 26};

constexpr Colour kOrange{1.0f, 0.65f, 0.2f, 1};

// Finds filled rectangles by their exact corner. Comparing floats with == works because the
// corners looked up are small whole numbers, which a float holds exactly. An empty result means
// nothing was drawn there.
std::vector<Call> rects_at(const RecordingCanvas& canvas, float x, float y) {
    std::vector<Call> found;
    for (const Call& call : canvas.of_kind(CallKind::FillRect)) {
        if (call.rect.x == x && call.rect.y == y) {
            found.push_back(call);
        }
    }
    return found;
}

// A combo of 0 or 1 counts as none. The timer is set to 1 in both cases, so a bar drawn on the
// strength of the timer alone would be caught.
TEST(Hud, ScorePanelWithoutACombo) {
    for (const std::uint32_t combo : {0u, 1u}) {
        Game game = quiet_game();
        game.score = 123;
        game.bugs_caught = 45;
        game.combo = combo;
        game.combo_timer = 1;
        RecordingCanvas canvas;
        draw_hud(canvas, game, nullptr);
        expect_rect(canvas.calls[0].rect, kScorePanel);
        expect_colour(canvas.calls[0].colour, {0, 0, 0, 0.3f});
        // With no combo bar between them, the progress panel directly follows the score panel in
        // the recording, so this index also pins the drawing order.
        expect_rect(canvas.calls[1].rect, kProgressPanel);
        expect_shadowed_text(canvas, "Score 123", kScore.at, kScore.size, kWhite);
        expect_shadowed_text(canvas, "Bugs 45", kBugs.at, kBugs.size, kWhite);
        EXPECT_TRUE(rects_at(canvas, kComboBar.x, kComboBar.y).empty());
        for (const Call& call : canvas.of_kind(CallKind::Text)) {
            EXPECT_EQ(call.text.rfind("Combo", 0), std::string::npos);
        }
    }
}

TEST(Hud, ComboLineAndTimerBar) {
    struct Case {
        std::uint32_t combo;
        float timer;
        std::string text;
        float bar;
    };
    // The bar is 140 px for 1.6 seconds, held between 0 and 140: 0.8 gives 140 * 0.8 / 1.6 = 70,
    // 2.5 stays at 140 and -0.2 gives 0. The multiplier follows the combo for 2, 3 and 4, but a
    // combo of 7 shows x5.
    const Case cases[] = {{2, 0.8f, "Combo 2 (x2)", 70},
                          {7, 1.6f, "Combo 7 (x5)", 140},
                          {3, 2.5f, "Combo 3 (x3)", 140},
                          {4, -0.2f, "Combo 4 (x4)", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Game game = quiet_game();
        game.combo = c.combo;
        game.combo_timer = c.timer;
        RecordingCanvas canvas;
        draw_hud(canvas, game, nullptr);
        expect_rect(canvas.calls[0].rect,
                    {kScorePanel.x, kScorePanel.y, kScorePanel.w, kScorePanelComboHeight});
        expect_shadowed_text(canvas, c.text, kCombo.at, kCombo.size, kOrange);
        const std::vector<Call> bar = rects_at(canvas, kComboBar.x, kComboBar.y);
        // An expired timer still records one bar, of zero width, so the count is 1 in all four
        // cases.
        ASSERT_EQ(bar.size(), 1u);
        expect_rect(bar[0].rect, {kComboBar.x, kComboBar.y, c.bar, kComboBar.h});
        expect_colour(bar[0].colour, kOrange);
    }
}

TEST(Hud, StaminaBarLengthAndColour) {
    struct Case {
        float stamina;
        float width;
        Colour colour;
    };
    // The colour blends in two halves that meet at 50. Above it red falls from 0.95 to 0.3 and
    // blue rises from 0.2 to 0.35, so 75 gives red 0.625 and blue 0.275. Below it only green
    // changes, from 0.85 down to 0.25, so 25 gives 0.55.
    const Case cases[] = {{100, 300, {0.3f, 0.85f, 0.35f, 1}},
                          {75, 225, {0.625f, 0.85f, 0.275f, 1}},
                          {50, 150, {0.95f, 0.85f, 0.2f, 1}},
                          {25, 75, {0.95f, 0.55f, 0.2f, 1}},
                          {0, 0, {0.95f, 0.25f, 0.2f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        Game game = quiet_game();
        game.stamina = c.stamina;
        RecordingCanvas canvas;
        draw_hud(canvas, game, nullptr);
        const std::vector<Call> background = rects_at(canvas, kStaminaFrame.x, kStaminaFrame.y);
        ASSERT_EQ(background.size(), 1u);
        expect_colour(background[0].colour, {0, 0, 0, 0.45f});
        const std::vector<Call> fill = rects_at(canvas, kStaminaFill.x, kStaminaFill.y);
        ASSERT_EQ(fill.size(), 1u);
        expect_rect(fill[0].rect, {kStaminaFill.x, kStaminaFill.y, c.width, kStaminaFill.h});
        expect_colour(fill[0].colour, c.colour);
    }
}

TEST(Hud, StaminaOutlinePulsesRedOnlyBelowAQuarter) {
    const float red_clock = std::numbers::pi_v<float> / 12;   // sin(6 clock) = 1
    const float white_clock = std::numbers::pi_v<float> / 4;  // sin(6 clock) = -1
    struct Case {
        float stamina;
        float clock;
        bool red;
    };
    // Red needs both a stamina strictly under 25 and the high point of the pulse. Exactly 25 stays
    // white even at red_clock, and an empty bar turns white at the pulse's low point.
    const Case cases[] = {{24.9f, red_clock, true},
                          {0, red_clock, true},
                          {0, white_clock, false},
                          {25, red_clock, false},
                          {80, red_clock, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        Game game = quiet_game();
        game.stamina = c.stamina;
        game.clock = c.clock;
        RecordingCanvas canvas;
        draw_hud(canvas, game, nullptr);
        const std::vector<Call> outlines = canvas.of_kind(CallKind::OutlineRect);
        // The stamina frame is the display's only outlined rectangle, so it can be looked up by
        // kind alone.
        ASSERT_EQ(outlines.size(), 1u);
        expect_rect(outlines[0].rect, kStaminaFrame);
        EXPECT_FLOAT_EQ(outlines[0].thickness, kStaminaOutline);
        expect_colour(outlines[0].colour, c.red ? Colour{0.9f, 0.16f, 0.22f, 1} : kWhite);
    }
    Game game = quiet_game();
    RecordingCanvas canvas;
    draw_hud(canvas, game, nullptr);
    expect_shadowed_text(canvas, "STAMINA",
                         {centred_x("STAMINA", kStaminaLabel.size), kStaminaLabel.y},
                         kStaminaLabel.size, kWhite);
}

TEST(Hud, ProgressPanel) {
    struct Case {
        float miles;
        float marker_x;
        std::string text;
        std::string region;
    };
    // The marker stands at 758 + 230 * miles / 1500: 600 miles adds 92 and gives 850. The text
    // rounds to whole miles, so 812.6 reads 813 while the marker keeps the fraction.
    const Case cases[] = {
        {0, 758, "0 / 1500 mi  SOUTH >", "Hudson Bay, Canada"},
        {600, 850, "600 / 1500 mi  SOUTH >", "Chicago"},
        {812.6f, 758 + 230 * 812.6f / 1500, "813 / 1500 mi  SOUTH >", "Ohio Valley"},
        {1500, 988, "1500 / 1500 mi  SOUTH >", "Gulf Coast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Game game = quiet_game();
        game.miles = c.miles;
        game.region_name = "Somewhere else";  // the label looks the region up from the miles
        RecordingCanvas canvas;
        draw_hud(canvas, game, nullptr);
        const std::vector<Call> track = rects_at(canvas, kProgressTrack.x, kProgressTrack.y);
        // Background and filled part share one corner and come in that order. At 0 miles the
        // filled part is still recorded, with zero width.
        ASSERT_EQ(track.size(), 2u);
        expect_rect(track[0].rect, kProgressTrack);
        expect_colour(track[0].colour, {0, 0, 0, 0.4f});
        expect_rect(track[1].rect, {kProgressTrack.x, kProgressTrack.y, c.marker_x - kMarkerStart.x,
                                    kProgressTrack.h});
        expect_colour(track[1].colour, {1, 1, 1, 0.9f});
        // The marker is a small built-in goose: its body fan is centred at (marker, 32).
        bool marker_found = false;
        for (const Call& call : canvas.of_kind(CallKind::FillTriangle)) {
            // The body's colour tells its triangles from the rest of the goose. Exact comparison
            // holds only while the drawing uses these same two values.
            if (call.colour.r == 0.5f && call.colour.g == 0.42f) {
                expect_point(call.a, {c.marker_x, kMarkerStart.y});
                marker_found = true;
            }
        }
        // Without this check the test would pass if no triangle had the body's colour, since the
        // loop would then compare nothing.
        EXPECT_TRUE(marker_found);
        expect_shadowed_text(canvas, c.text, kMiles.at, kMiles.size, kWhite);
        expect_shadowed_text(canvas, c.region, kRegion.at, kRegion.size, {1.0f, 0.9f, 0.7f, 1});
    }
}

// With an art set the marker is one textured call instead of triangles. At 1500 miles its turning
// point must be at the end of the run, 758 + 230 = 988.
TEST(Hud, ProgressMarkerUsesTheGoosePicture) {
    FakeArt fake;
    Game game = quiet_game();
    game.miles = 1500;
    game.clock = 0;
    RecordingCanvas canvas;
    draw_hud(canvas, game, &fake.art);
    const std::vector<Call> pictures = canvas.of_kind(CallKind::TextureEx);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].texture, fake.art.goose.id());
    expect_point(effective_pivot(pictures[0].draw), {988, kMarkerStart.y});
    // The width comes from a goose 160 wide at marker scale, 160 * 0.32 = 51.2, not from the fake
    // picture's 640 pixels.
    EXPECT_NEAR(pictures[0].draw.destination.w, 160 * kMarkerScale, 1e-4f);
}

TEST(Hud, RegionBannerFadesAndCarriesHints) {
    struct Case {
        std::string region;
        float banner_time;
        Phase phase;
        bool shown;
        float alpha;
        std::string hint;
    };
    // The banner needs time left and the Flying phase. Its alpha is 0.5 at 0.25 seconds and full
    // at 1 and 3, and it scales box, name and hint alike: the box's 0.4 becomes 0.2 in the Gulf
    // Coast case.
    const Case cases[] = {
        {"Chicago", 3, Phase::Flying, true, 1, "Dodge the airplanes and buildings!"},
        {"Gulf Coast", 0.25f, Phase::Flying, true, 0.5f, "Watch out for the kites!"},
        {"Ohio Valley", 1, Phase::Flying, true, 1, ""},
        {"Chicago", 0, Phase::Flying, false, 0, ""},
        {"Chicago", 2, Phase::Paused, false, 0, ""},
        {"Chicago", 2, Phase::Tired, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        SCOPED_TRACE(c.banner_time);
        Game game = quiet_game(c.phase);
        // If the label named the same region, the name would be recorded four times and
        // expect_shadowed_text, which wants exactly two, would fail.
        game.miles = 10;  // the label below names Hudson Bay, not the banner's region
        game.region_name = c.region;
        game.banner_time = c.banner_time;
        RecordingCanvas canvas;
        draw_hud(canvas, game, nullptr);
        const std::vector<Call> box = rects_at(canvas, kBannerBox.x, kBannerBox.y);
        if (!c.shown) {
            EXPECT_TRUE(box.empty());
            EXPECT_FALSE(canvas.has_text(c.region));
            continue;
        }
        ASSERT_EQ(box.size(), 1u);
        expect_rect(box[0].rect, {kBannerBox.x, kBannerBox.y, kBannerBox.w,
                                  c.hint.empty() ? kBannerBox.h : kBannerHintHeight});
        expect_colour(box[0].colour, {0, 0, 0, 0.4f * c.alpha});
        expect_shadowed_text(canvas, c.region,
                             {centred_x(c.region, kBannerName.size), kBannerName.y},
                             kBannerName.size, {1, 1, 1, c.alpha});
        if (!c.hint.empty()) {
            expect_shadowed_text(canvas, c.hint,
                                 {centred_x(c.hint, kBannerHint.size), kBannerHint.y},
                                 kBannerHint.size, {1.0f, 0.75f, 0.3f, c.alpha});
        }
        // The banner is the top layer of the display.
        EXPECT_EQ(canvas.calls.back().text, c.hint.empty() ? c.region : c.hint);
    }
}

}  // namespace
}  // namespace tarvolin::testing
