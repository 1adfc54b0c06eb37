/*
 * Builds small game states from quiet_game, paints each with draw_frame onto a RecordingCanvas and
 * searches the recorded calls for what should or should not be there. The game's fields are the
 * only input besides the art, whose absence (nullptr) selects the built-in shapes. Since a whole
 * frame holds many calls, the tests pick out their subject by a telling colour, size, position or
 * texture, and compare call indices where the paint order matters. Changing such a value in the
 * renderer therefore means changing the matching search here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "render/draw_frame.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Thickness and alpha together mark a string among all the frame's lines. Exact comparison works
// only while the renderer hands both values on unchanged, with no scaling or fading.
bool is_kite_string(const Call& call) {
    return call.kind == CallKind::Line && call.thickness == 1.5f && call.colour.a == 0.65f;
}

// The sign's top corner sits at x = 990, 34 in from the right edge of the 1024 wide window,
// wherever the plane itself is, so x alone identifies it.
bool is_warning_sign(const Call& call) {
    return call.kind == CallKind::FillTriangle && call.a.x == 990;
}

// The built-in goose's body fan is the only thing drawn in its colour.
std::size_t goose_body_triangles(const RecordingCanvas& canvas) {
    std::size_t n = 0;
    for (const Call& call : canvas.of_kind(CallKind::FillTriangle)) {
        // Each comparison adds 0 or 1. One built-in goose contributes 22 triangles whatever its
        // scale, so the total divided by 22 is the number of geese in the frame.
        n += call.colour.r == 0.5f && call.colour.g == 0.42f && call.colour.b == 0.33f;
    }
    return n;
}

TEST(DrawFrame, KiteStringsAllComeBeforeAnyKite) {
    Game game = quiet_game();
    game.obstacles.push_back({ObstacleKind::Kite, 0, 500, 100, 0, 0});
    // The building stands between the two kites in the list, and the second kite comes after both.
    // A renderer that painted string and kite together, obstacle by obstacle, would fail the order
    // check below.
    game.obstacles.push_back({ObstacleKind::Building, 0, 900, 400, 0, 0});
    game.obstacles.push_back({ObstacleKind::Kite, 1, 540, 380, 0, 1});
    FakeArt fake;
    RecordingCanvas canvas;
    draw_frame(canvas, game, &fake.art);

    std::vector<std::size_t> strings;
    std::vector<std::size_t> kites;
    for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
        if (is_kite_string(canvas.calls[i])) {
            strings.push_back(i);
        }
        if (canvas.calls[i].kind == CallKind::TextureEx &&
            (canvas.calls[i].texture == fake.art.kite_textures[0].id() ||
             canvas.calls[i].texture == fake.art.kite_textures[1].id())) {
            kites.push_back(i);
        }
    }
    // Two kites with 12 segments each make 24 lines. The first 12 are taken as the first kite's
    // string, which relies on strings following list order as well.
    ASSERT_EQ(strings.size(), 24u);
    ASSERT_EQ(kites.size(), 2u);
    // Comparing the last string with the first kite covers every pair at once, because both lists
    // were filled in call order.
    EXPECT_LT(strings.back(), kites.front());
    // Kites keep list order.
    EXPECT_EQ(canvas.calls[kites[0]].texture, fake.art.kite_textures[0].id());

    // First string: from the anchor (532, 144) down to the ground at y 600, a curve of 12 joined
    // segments sagging through its control point.
    const Call& first = canvas.calls[strings[0]];
    // The sixth of twelve segments ends halfway along the curve, where a quadratic curve weighs
    // its start, control and end points 0.25, 0.5 and 0.25.
    const Call& middle = canvas.calls[strings[5]];
    const Call& last = canvas.calls[strings[11]];
    expect_point(first.a, {532, 144});
    expect_point(last.b, {532 - 456 * 0.55f, 600});
    const Vec2 a{532, 144};
    const Vec2 e{532 - 456 * 0.55f, 600};
    // The string drops 600 - 144 = 456 and drifts 0.55 of that to the left, ending at x = 281.2.
    // The control point is the middle of the straight line moved by (18, 30), here (424.6, 402),
    // so the halfway point is (415.6, 387): 9 right of and 15 below the straight line.
    const Vec2 k{(a.x + e.x) / 2 + 18, (a.y + 600) / 2 + 30};
    expect_point(middle.b,
                 {0.25f * a.x + 0.5f * k.x + 0.25f * e.x, 0.25f * a.y + 0.5f * k.y + 0.25f * e.y});
    for (std::size_t i = 1; i < 12; ++i) {
        // A tolerance of 0 demands that neighbours share the very same point, so that no gap can
        // show in the string.
        expect_point(canvas.calls[strings[i]].a, canvas.calls[strings[i - 1]].b, 0);
    }
    expect_colour(first.colour, {1, 1, 1, 0.65f});
}

TEST(DrawFrame, PlanesBeyondTheEdgeShowOnlyTheirWarning) {
    struct Case {
        float x;
        bool warned;
    };
    // The edge itself counts as inside: at exactly 1024 the plane is drawn and no sign appears,
    // while 1024.01 swaps the two. Sign and plane never show together, and neither distance beyond
    // the edge nor a place well inside changes that.
    const Case cases[] = {{1024, false}, {1024.01f, true}, {1700, true}, {300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Game game = quiet_game();
        // At clock 0 the sign's sine is 0, halfway through its pulse, and the sign must still be
        // drawn. A sign that blinked fully off there would fail the warned cases.
        game.clock = 0;
        game.obstacles.push_back({ObstacleKind::Plane, 0, c.x, 150, 280, 0});
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        std::size_t signs = 0;
        for (const Call& call : canvas.calls) {
            signs += is_warning_sign(call);
        }
        bool plane_drawn = false;
        for (const Call& call : canvas.of_kind(CallKind::FillEllipse)) {
            // One ellipse with this radius is enough to say that the jet was painted; the rest of
            // its shapes need no check here.
            plane_drawn |= call.radius == 95;  // the jet's body, half its width
        }
        EXPECT_EQ(signs, c.warned ? 1u : 0u);
        EXPECT_EQ(plane_drawn, !c.warned);
        EXPECT_EQ(canvas.has_text("!"), c.warned);
    }
}

TEST(DrawFrame, EachWaitingPlaneHasItsOwnSign) {
    Game game = quiet_game();
    game.clock = kPi / 28;  // sin(14 clock) = 1: the sign at full strength
    // The planes wait at different distances and heights, and have different half heights, 18 and
    // 15. Signs must follow each plane's own centre line and ignore its distance.
    game.obstacles.push_back({ObstacleKind::Plane, 0, 1500, 100, 280, 0});
    game.obstacles.push_back({ObstacleKind::Plane, 1, 1300, 170, 150, 0});
    RecordingCanvas canvas;
    draw_frame(canvas, game, nullptr);
    std::vector<Call> signs;
    for (const Call& call : canvas.calls) {
        if (is_warning_sign(call)) {
            signs.push_back(call);
        }
    }
    ASSERT_EQ(signs.size(), 2u);
    // Centre lines at 100 + 18 and 170 + 15.
    expect_point(signs[0].a, {990, 98});
    expect_point(signs[0].b, {970, 134});
    expect_point(signs[0].c, {1010, 134});
    expect_colour(signs[0].colour, {1.0f, 0.8f, 0.1f, 1.0f});
    expect_point(signs[1].a, {990, 165});
    const std::vector<Call> marks = canvas.texts("!");
    ASSERT_EQ(marks.size(), 2u);  // one per sign, no shadow
    expect_point(marks[0].a, {985, 130});
    expect_point(marks[1].a, {985, 197});
    EXPECT_EQ(marks[0].size, 30);
    expect_colour(marks[0].colour, {0, 0, 0, 1});
}

TEST(DrawFrame, GooseBlinksWhileImmune) {
    struct Case {
        float immunity;
        float clock;
        bool shown;
    };
    const float shown_clock = kPi / 48;       // sin(24 clock) = 1
    const float hidden_clock = 3 * kPi / 48;  // sin(24 clock) = -1
    // The goose is hidden only while immunity is above 0 and the sine is not. The last two cases
    // use the hidden moment on purpose: with immunity at 0 or just below it, the blink must have
    // no effect.
    const Case cases[] = {{1, shown_clock, true},
                          {1, hidden_clock, false},
                          {1, 0, false},  // sin 0 = 0 is not above 0
                          {0, hidden_clock, true},
                          {-0.1f, hidden_clock, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Game game = quiet_game();
        game.immunity = c.immunity;
        game.clock = c.clock;
        game.goose_y = 300;
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        // The HUD's marker goose is always there; the player's goose adds a second body.
        EXPECT_EQ(goose_body_triangles(canvas), c.shown ? 44u : 22u);
    }
}

// The player's goose beats its wings at the rules' pace, whatever the clock says (the marker
// on the progress bar keeps its own beat from the clock). In the picture look the wing phase
// picks one of four frames a quarter turn each; in the built-in look the near wing's tip rises
// to (-26, -44) at sin = 1 and sinks to (-26, 32) at sin = -1.
TEST(DrawFrame, TheGooseShowsTheRulesWingPhaseNotTheClock) {
    struct Case {
        float wing_phase;
        float clock;
        int frame;    // of the picture strip
        float tip_y;  // of the near wing, in goose units below its centre
    };
    // Each group keeps the wing phase and changes the clock, so a goose that still read the clock
    // would fail in at least one of them. The last group reaches the same pose from 1.5 pi and
    // from -pi / 2, which are one full turn apart.
    const Case cases[] = {
        {0, 0, 0, -6},          {0, 0.3f, 0, -6},          {0, 7.9f, 0, -6},
        {kPi / 2, 0, 1, -44},   {kPi / 2, 2.2f, 1, -44},   {kPi, 0.6f, 2, -6},
        {1.5f * kPi, 0, 3, 32}, {1.5f * kPi, 4.1f, 3, 32}, {-kPi / 2, 1.3f, 3, 32},
    };
    FakeArt fake;
    for (const Case& c : cases) {
        SCOPED_TRACE("wing phase " + std::to_string(c.wing_phase) + ", clock " +
                     std::to_string(c.clock));
        Game game = quiet_game();
        game.wing_phase = c.wing_phase;
        game.clock = c.clock;
        game.goose_y = 300;

        RecordingCanvas pictures;
        draw_frame(pictures, game, &fake.art);
        int players = 0;
        for (const Call& call : pictures.of_kind(CallKind::TextureEx)) {
            // The marker uses the same texture at a smaller size, so the full width of 160 is what
            // singles out the player's goose.
            if (call.texture == fake.art.goose.id() && call.draw.destination.w == 160) {
                ++players;
                // The source is optional, and reading its x without one would be undefined, so
                // this check has to stop the test first.
                ASSERT_TRUE(call.draw.source.has_value());
                EXPECT_EQ(call.draw.source->x, 160.0f * c.frame);
            }
        }
        EXPECT_EQ(players, 1);

        RecordingCanvas shapes;
        draw_frame(shapes, game, nullptr);
        // The near wing's outer triangle, in the wing tips' dark brown, starts at (-10, -3) from
        // the goose's centre (230, 300).
        int wings = 0;
        for (const Call& call : shapes.of_kind(CallKind::FillTriangle)) {
            // The starting corner is at (230 - 10, 300 - 3). It lies there only while the goose
            // flies level, since a tilt would turn the corner about the centre; the goose's
            // vertical speed must therefore stay at rest in this test.
            if (call.colour.r == 0.22f && std::abs(call.a.x - 220) < 1e-3f &&
                std::abs(call.a.y - 297) < 1e-3f) {
                ++wings;
                expect_point(call.c, {230 - 26, 300 + c.tip_y});
            }
        }
        // Without this count the test would pass when no triangle matched, because the tip check
        // sits inside the search.
        EXPECT_EQ(wings, 1);
    }
}

TEST(DrawFrame, GooseTiltIsClamped) {
    FakeArt fake;
    struct Case {
        float vy;
        float tilt;
    };
    // The tilt is the vertical speed divided by 900, held within 0.45 either way: 90 gives 0.1,
    // 450 would give 0.5 and is cut to 0.45, and -900 would give -1 and is cut to -0.45.
    const Case cases[] = {{450, 0.45f}, {-900, -0.45f}, {90, 0.1f}};
    for (const Case& c : cases) {
        Game game = quiet_game();
        game.goose_vy = c.vy;
        game.goose_y = 333;
        RecordingCanvas canvas;
        draw_frame(canvas, game, &fake.art);
        bool found = false;
        for (const Call& call : canvas.of_kind(CallKind::TextureEx)) {
            // The pivot is optional, so its presence is tested before its x is read. The x of 230
            // belongs to the player's goose and keeps the marker out.
            if (call.texture == fake.art.goose.id() && call.draw.pivot &&
                call.draw.pivot->x == 230) {
                EXPECT_NEAR(call.draw.rotation, c.tilt, 1e-6f);
                // The pivot's height equals goose_y, so the goose turns about its body centre and
                // the tilt cannot shift where it appears to fly.
                EXPECT_FLOAT_EQ(call.draw.pivot->y, 333);
                EXPECT_FLOAT_EQ(call.draw.destination.w, 160);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(DrawFrame, ParticlesFadeOverTheirLastHalfSecond) {
    struct Case {
        float life;
        float alpha;
    };
    // Alpha is twice the remaining life, held between 0 and 1: 0.7 would give 1.4 and is cut to 1,
    // 0.2 gives 0.4, and -0.1 is raised to 0.
    const Case cases[] = {{0.7f, 1}, {0.5f, 1}, {0.2f, 0.4f}, {0, 0}, {-0.1f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Game game = quiet_game();
        // The colour carries an alpha of 0.25 that never shows up in the expected values: the fade
        // replaces it and does not multiply it. The position is an unlikely one, so the particle
        // can be told from the frame's other circles.
        game.particles.push_back({{0.3f, 0.6f, 0.9f, 0.25f}, 777, 333, 10, 10, c.life, 2.5f});
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        bool found = false;
        for (const Call& call : canvas.of_kind(CallKind::FillCircle)) {
            if (call.a.x == 777 && call.a.y == 333) {
                EXPECT_FLOAT_EQ(call.radius, 2.5f);
                expect_colour(call.colour, {0.3f, 0.6f, 0.9f, c.alpha});
                found = true;
            }
        }
        // This holds for spent particles too: at life 0 or below the circle is still painted, just
        // with alpha 0.
        EXPECT_TRUE(found);
    }
}

TEST(DrawFrame, PopupsFadeWithTheirShareOfLife) {
    struct Case {
        float life;
        float max_life;
        float shadow_alpha;
        float text_alpha;
    };
    // With share = life / max_life, the text's alpha is the share and the shadow's is half of it,
    // each cut to 0..1 after the halving. A life of 1.8 out of 0.9 is a share of 2, so the shadow
    // reaches 2 / 2 = 1; cutting the share first would leave it at 0.5.
    const Case cases[] = {{0.45f, 0.9f, 0.25f, 0.5f},
                          {0, 0.9f, 0, 0},
                          {1.8f, 0.9f, 1, 1},
                          {3, 0.9f, 1, 1},
                          {0.9f, 0.9f, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Game game = quiet_game();
        game.popups.push_back({"+3 x2", 400, 250, {0.2f, 0.65f, 0.3f, 1}, c.life, c.max_life});
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        const std::vector<Call> texts = canvas.texts("+3 x2");
        // The shadow comes first, 1.5 right and down, so the coloured text lands on top of it.
        // Both carry the same string, which is why one popup gives two matches.
        ASSERT_EQ(texts.size(), 2u);
        expect_point(texts[0].a, {401.5f, 251.5f});
        expect_colour(texts[0].colour, {0, 0, 0, c.shadow_alpha});
        expect_point(texts[1].a, {400, 250});
        expect_colour(texts[1].colour, {0.2f, 0.65f, 0.3f, c.text_alpha});
        EXPECT_EQ(texts[1].size, 26);
    }
}

TEST(DrawFrame, CrashFlashOnlyWhilePositive) {
    // Zero and a value just below it must both leave the frame without an overlay, so a timer that
    // overshoots its end does no harm. At 0.2 the veil covers the whole window with alpha 0.12.
    for (const float flash : {0.0f, -0.01f, 0.2f}) {
        SCOPED_TRACE(flash);
        Game game = quiet_game();
        game.flash = flash;
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        std::size_t overlays = 0;
        for (const Call& call : canvas.of_kind(CallKind::FillRect)) {
            if (call.colour.r == 1.0f && call.colour.g == 0.1f && call.colour.b == 0.05f) {
                ++overlays;
                expect_rect(call.rect, {0, 0, 1024, 640});
                EXPECT_NEAR(call.colour.a, 0.12f, 1e-6f);
            }
        }
        EXPECT_EQ(overlays, flash > 0 ? 1u : 0u);
    }
}

TEST(DrawFrame, LayersPaintBackToFront) {
    FakeArt fake;
    Game game = quiet_game(Phase::Paused);
    game.miles = 700;
    game.clock = kPi / 48;
    game.immunity = 1;  // shown: sin(24 clock) = 1
    game.flash = 0.3f;
    // The obstacles go in as plane, kite, building, the reverse of how they must be painted, so
    // list order alone cannot produce the expected layers.
    game.obstacles.push_back({ObstacleKind::Plane, 0, 600, 150, 280, 0});
    game.obstacles.push_back({ObstacleKind::Kite, 3, 700, 150, 0, 0});
    game.obstacles.push_back({ObstacleKind::Building, 1, 800, 400, 0, 0});
    game.bugs.push_back({900, 200, 200, 0.25f, 0.5f, BugKind::Dragonfly});
    game.particles.push_back({{1, 1, 0, 1}, 10, 20, 0, 0, 1, 3});
    game.popups.push_back({"Ouch! -20", 240, 290, {1, 0.35f, 0.3f, 1}, 1, 1.2f});
    RecordingCanvas canvas;
    draw_frame(canvas, game, &fake.art);

    // Only the first use counts. The marker on the progress bar shares the goose's texture, so if
    // the player's goose were not painted, this would find the marker within the HUD and the order
    // check against the popup and flash would fail.
    auto first_texture = [&](const Texture& texture) {
        for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
            if ((canvas.calls[i].kind == CallKind::Texture ||
                 canvas.calls[i].kind == CallKind::TextureEx) &&
                canvas.calls[i].texture == texture.id()) {
                return i;
            }
        }
        return RecordingCanvas::npos;
    };
    auto first_matching = [&](auto predicate) {
        for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
            if (predicate(canvas.calls[i])) {
                return i;
            }
        }
        return RecordingCanvas::npos;
    };
    const std::size_t sky = first_texture(fake.art.sky_north);
    const std::size_t building = first_texture(fake.art.building_textures[1]);
    const std::size_t string = first_matching(is_kite_string);
    const std::size_t kite = first_texture(fake.art.kite_textures[3]);
    const std::size_t bug = first_texture(fake.art.bugs[2]);
    const std::size_t plane = first_texture(fake.art.plane_textures[0]);
    const std::size_t goose = first_texture(fake.art.goose);
    // The particle is the only circle expected at x = 10, just as the overlay is known by its
    // green of 0.1 among the rectangles.
    const std::size_t particle =
        first_matching([](const Call& c) { return c.kind == CallKind::FillCircle && c.a.x == 10; });
    const std::size_t popup = canvas.index_of_text("Ouch! -20");
    const std::size_t flash = first_matching(
        [](const Call& c) { return c.kind == CallKind::FillRect && c.colour.g == 0.1f; });
    const std::size_t hud = canvas.index_of_text("STAMINA");
    const std::size_t paused = canvas.index_of_text("PAUSED");
    // Listed from the furthest back to the front. Each neighbour pair is compared, which fixes the
    // whole order; a new layer belongs in this list at its place between the others.
    const std::vector<std::size_t> order = {sky,   building, string, kite,  bug, plane,
                                            goose, particle, popup,  flash, hud, paused};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        // A layer that was not found must end the test here, before its npos is compared as if it
        // were a real position.
        ASSERT_NE(order[i], RecordingCanvas::npos);
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]);
        }
    }
    // Buildings come only from the scenery, once.
    std::size_t buildings = 0;
    for (const Call& call : canvas.calls) {
        buildings += call.texture == fake.art.building_textures[1].id();
    }
    EXPECT_EQ(buildings, 1u);
    // A bug's animation time is its age plus its wave phase.
    EXPECT_NEAR(canvas.calls[bug].draw.rotation, 0.12f * std::sin(7 * 0.75f), 1e-6f);
}

TEST(DrawFrame, PhaseScreens) {
    struct Case {
        Phase phase;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The present texts are given in paint order, since the loop below checks that as well. The
    // absent ones are mainly the titles of other phases, plus the HUD's STAMINA on the title
    // screen.
    const Case cases[] = {
        {Phase::Title, {"TARVOLIN"}, {"STAMINA", "PAUSED"}},
        {Phase::Flying, {"STAMINA"}, {"TARVOLIN", "PAUSED", "TOO TIRED TO FLY"}},
        {Phase::Paused, {"STAMINA", "PAUSED"}, {"TARVOLIN"}},
        {Phase::Tired,
         {"STAMINA", "TOO TIRED TO FLY", "Your goose landed in Ohio Valley after 813 miles."},
         {"PAUSED", "YOU MADE IT SOUTH!"}},
        {Phase::Arrived,
         {"STAMINA", "YOU MADE IT SOUTH!", "Welcome to the warm Gulf Coast for the winter."},
         {"TOO TIRED TO FLY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        Game game = quiet_game(c.phase);
        game.miles = 812.6f;
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        std::size_t last = 0;
        for (const std::string& text : c.present) {
            const std::size_t at = canvas.index_of_text(text);
            ASSERT_NE(at, RecordingCanvas::npos) << text;
            // Each text must not come before the one listed ahead of it, so the HUD is under the
            // phase's own words. Starting from 0 lets the first text be at any index.
            EXPECT_GE(at, last) << text;
            last = at;
        }
        for (const std::string& text : c.absent) {
            EXPECT_FALSE(canvas.has_text(text)) << text;
        }
    }
}

// Each end of a flight: its title in its colour, and the line under it. A tired goose's line
// names the region it came down in and the miles, rounded to whole ones.
TEST(DrawFrame, EndScreenTitlesColoursAndSubtitles) {
    const Colour salmon{1.0f, 0.55f, 0.45f, 1};
    const Colour gold{1.0f, 0.8f, 0.0f, 1};
    struct Case {
        Phase phase;
        float miles;
        std::string title;
        Colour colour;
        std::string subtitle;
    };
    // 812.6 rounds up to 813 and 249.4 down to 249. A goose below 0 miles still gets the first
    // region, with the minus sign kept, and 1400 miles already counts as the Gulf Coast without
    // having arrived. The arrival line names no miles at all.
    const Case cases[] = {
        {Phase::Tired, 812.6f, "TOO TIRED TO FLY", salmon,
         "Your goose landed in Ohio Valley after 813 miles."},
        {Phase::Tired, 249.4f, "TOO TIRED TO FLY", salmon,
         "Your goose landed in Hudson Bay, Canada after 249 miles."},
        {Phase::Tired, 1400, "TOO TIRED TO FLY", salmon,
         "Your goose landed in Gulf Coast after 1400 miles."},
        {Phase::Tired, -3, "TOO TIRED TO FLY", salmon,
         "Your goose landed in Hudson Bay, Canada after -3 miles."},
        {Phase::Arrived, 1500, "YOU MADE IT SOUTH!", gold,
         "Welcome to the warm Gulf Coast for the winter."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtitle);
        Game game = quiet_game(c.phase);
        game.miles = c.miles;
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        // Both lines are centred from their own text and size, so a changed wording moves the
        // expected x along with it. The title has its baseline value y = 200 at size 70, the white
        // line under it 245 at size 28.
        expect_shadowed_text(canvas, c.title, {centred_x(c.title, 70), 200}, 70, c.colour);
        expect_shadowed_text(canvas, c.subtitle, {centred_x(c.subtitle, 28), 245}, 28, kWhite);
    }
}

TEST(DrawFrame, SameStatePaintsTheSamePicture) {
    // Uneven values for scroll and clock put moving scenery and animation partway through, where
    // any dependence on something other than the game's state is likeliest to show.
    Game game = quiet_game();
    game.miles = 700;
    game.scroll = 12345.5f;
    game.clock = 77.7f;
    game.obstacles.push_back({ObstacleKind::Building, 2, 300, 350, 0, 0});
    RecordingCanvas first;
    RecordingCanvas second;
    draw_frame(first, game, nullptr);
    // The second frame comes from the same untouched game, so randomness, real time or anything
    // remembered from the first call would make the two lists differ. Kind, rectangle and colour
    // are compared with a tolerance of 0.
    draw_frame(second, game, nullptr);
    ASSERT_EQ(first.calls.size(), second.calls.size());
    for (std::size_t i = 0; i < first.calls.size(); ++i) {
        EXPECT_EQ(first.calls[i].kind, second.calls[i].kind);
        expect_rect(first.calls[i].rect, second.calls[i].rect, 0);
        expect_colour(first.calls[i].colour, second.calls[i].colour, 0);
    }
}

}  // namespace
}  // namespace tarvolin::testing
