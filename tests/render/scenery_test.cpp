/*
 * Checks the background drawing by recording canvas calls and comparing their places, colours and
 * order with numbers worked out beforehand. The scenery tests set miles, scroll, clouds or
 * obstacles on a quiet game, run draw_scenery on a RecordingCanvas, then pick calls out by kind,
 * size, colour or texture id. A null art pointer gives the look built from plain shapes, while the
 * fake art gives tiled and scaled pictures. Recorded shapes carry no names, so changing a width
 * such as 9 for hill columns or 5 for trunks breaks the lookups as well as the look. A canvas used
 * for several draws has to be reset in between, because its calls pile up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "render/scenery.h"
#include "render/unit_hash.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

// One position along the route and the blend expected there, with b as the progress of the fade
// from one zone to the other. A tolerance of 0 demands the exact value and is used where no fade
// is running; inside a fade a little rounding is allowed.
struct BlendCase {
    float miles;
    Zone from;
    Zone to;
    float b;
    float tolerance;
};

// A fade fills the last 40 miles before a zone change. From North to Farm it runs from 390 to 430:
// 389.9 still gives 0, 410 gives 0.5 and 429.99 lies within 0.001 of 1. At 430 the pair moves on
// to Farm and City and b drops back to 0. Negative miles count as the start, and in the last zone
// both ends are Beach, so there is nothing left to fade to.
TEST(ZoneBlend, FollowsTheZoneScheduleWithSmoothFades) {
    const BlendCase cases[] = {
        {0, Zone::North, Zone::Farm, 0, 0},           {-50, Zone::North, Zone::Farm, 0, 0},
        {389.9f, Zone::North, Zone::Farm, 0, 0},      {410, Zone::North, Zone::Farm, 0.5f, 1e-6f},
        {429.99f, Zone::North, Zone::Farm, 1, 1e-3f}, {430, Zone::Farm, Zone::City, 0, 0},
        {600, Zone::City, Zone::Farm, 0, 0},          {760, Zone::City, Zone::Farm, 0, 0},
        {780, Zone::City, Zone::Farm, 0.5f, 1e-6f},   {800, Zone::Farm, Zone::South, 0, 0},
        {1060, Zone::Farm, Zone::South, 0.5f, 1e-6f}, {1080, Zone::South, Zone::Beach, 0, 0},
        {1350, Zone::Beach, Zone::Beach, 0, 0},       {1500, Zone::Beach, Zone::Beach, 0, 0},
        {9000, Zone::Beach, Zone::Beach, 0, 0},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.miles);
        const ZoneBlend blend = zone_blend(c.miles);
        EXPECT_EQ(blend.from, c.from);
        EXPECT_EQ(blend.to, c.to);
        EXPECT_NEAR(blend.b, c.b, c.tolerance);
        // A finished fade must appear as the next pair with b = 0, not as the old pair with b = 1.
        // The bound is strict so that rounding close to the end, as at 429.99, cannot blur that
        // rule.
        EXPECT_LT(blend.b, 1.0f);
    }
}

TEST(UnitHash, MatchesTheMixingFunction) {
    // Values worked out by hand with arbitrary-precision integers, not with this code.
    const std::pair<std::int64_t, float> cases[] = {
        {0, 0.0f}, {1, 0.195f}, {2, 0.1579f}, {12345, 0.4284f}, {-1, 0.627f}, {-7, 0.992f},
    };
    for (const auto& [n, expected] : cases) {
        SCOPED_TRACE(n);
        // EXPECT_FLOAT_EQ accepts a difference of at most 4 units in the last place, so these
        // short decimals are the full results and not rounded ones. A changed hash constant fails
        // here.
        EXPECT_FLOAT_EQ(unit_hash(n), expected);
    }
}

TEST(UnitHash, StaysInUnitRangeAtTheExtremes) {
    // The smallest int64 has no positive counterpart, so negating it would overflow, and a
    // remainder in C++ keeps the sign of its dividend. Negative input is therefore where a result
    // below 0 would show up first.
    for (std::int64_t n : {std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max(), std::int64_t{-123456789}}) {
        const float h = unit_hash(n);
        EXPECT_GE(h, 0.0f);
        // The upper bound is open: a caller that scales the hash by a count and truncates gets an
        // index below that count.
        EXPECT_LT(h, 1.0f);
    }
}

TEST(Flock, SevenBirdsInAVOpeningLeft) {
    RecordingCanvas canvas;
    draw_flock(canvas, 0);
    const std::vector<Call> lines = canvas.of_kind(CallKind::Line);
    ASSERT_EQ(lines.size(), 14u);
    // Leader at (-150, 110); bird 6 at (-198, 140). Each bird's second line starts at its body.
    expect_point(lines[1].a, {-150, 110});
    expect_point(lines[13].a, {-198, 140});
    // Bird 6 flaps with d = 3 sin(6).
    expect_point(lines[13].b, {-192, 140 - 3 * std::sin(6.0f)});
    for (const Call& line : lines) {
        EXPECT_FLOAT_EQ(line.thickness, 1.5f);
        expect_colour(line.colour, {0.2f, 0.2f, 0.25f, 0.6f});
    }
}

TEST(Flock, WrapsAroundAfterCrossingTheSky) {
    RecordingCanvas canvas;
    // The flock moves 14 pixels a second over a cycle of 1324 pixels, which is 300 more than the
    // window is wide. It can thus start at x -150, out of sight, and leave at 1174 before it
    // starts again.
    const float t = 1324.0f / 14.0f + 1.0f;  // one full crossing plus a second
    // Only x wraps. The height keeps following sin(0.5 t) with the full time, about 95.6 seconds
    // here, so the expected y uses t and not the one second since the wrap. The looser tolerance
    // of 0.01 absorbs float error at that size of t.
    draw_flock(canvas, t);
    // Back at the left: 14 pixels past the start at x -150.
    expect_point(canvas.of_kind(CallKind::Line)[1].a, {-136, 110 + 12 * std::sin(0.5f * t)}, 0.01f);
}

// --- Built-in look ---

TEST(BuiltinScenery, SkyGradientGoesFromTopToBottomColour) {
    // The two ends of the route give the unmixed north and south colours, so the expected values
    // need no blending.
    for (const float miles : {0.0f, 1500.0f}) {
        SCOPED_TRACE(miles);
        Game game = quiet_game();
        game.miles = miles;
        RecordingCanvas canvas;
        draw_scenery(canvas, game, nullptr);
        const std::vector<Call> rects = canvas.of_kind(CallKind::FillRect);
        // The sky must be the first thing drawn, as its 40 bands are looked up as rectangles 0 to
        // 39. More rectangles follow for the landscape, hence at least 40 and not exactly 40.
        ASSERT_GE(rects.size(), 40u);
        const bool north = miles == 0;
        expect_rect(rects[0].rect, {0, 0, 1024, 15.25f});
        expect_colour(rects[0].colour,
                      north ? Colour{0.33f, 0.5f, 0.75f, 1} : Colour{0.22f, 0.55f, 0.92f, 1});
        // Bands start 14.25 apart but are 15.25 high, so neighbours overlap by one pixel and leave
        // no seam. The last one runs from 555.75 to 571, just past the top of the ground at 570.
        expect_rect(rects[39].rect, {0, 14.25f * 39, 1024, 15.25f});
        expect_colour(rects[39].colour,
                      north ? Colour{0.98f, 0.78f, 0.58f, 1} : Colour{0.78f, 0.92f, 1.0f, 1});
        // The sun climbs from y 160 in the north to 120 in the south.
        const Call sun = canvas.of_kind(CallKind::FillCircle)[0];
        expect_point(sun.a, {854, north ? 160.0f : 120.0f});
        EXPECT_FLOAT_EQ(sun.radius, 70);
    }
}

TEST(BuiltinScenery, SkylineOnlyWhereTheCityShows) {
    struct Case {
        float miles;
        bool skyline;
        float alpha;
    };
    // The skyline follows the city's share of the blend: half at 580 while the city fades in, full
    // at 700, half again at 780 while it fades out, and at 800 no blocks are drawn at all, rather
    // than blocks with alpha 0.
    const Case cases[] = {
        {300, false, 0}, {580, true, 0.5f}, {700, true, 1}, {780, true, 0.5f}, {800, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        Game game = quiet_game();
        game.miles = c.miles;
        game.scroll = 1000;
        RecordingCanvas canvas;
        draw_scenery(canvas, game, nullptr);
        int blocks = 0;
        for (const Call& call : canvas.of_kind(CallKind::FillRect)) {
            // Blocks are told apart from other rectangles by their width and by two exact colour
            // parts. Exact comparison works because the fade changes alpha and leaves red and
            // green alone.
            if (call.rect.w == 40 && call.colour.r == 0.45f && call.colour.g == 0.5f) {
                ++blocks;
                EXPECT_NEAR(call.colour.a, c.alpha, 1e-5f);
                // Whatever its height, a block has to stand on y 570, where the ground begins.
                EXPECT_NEAR(call.rect.y + call.rect.h, 570, 1e-3f);
            }
        }
        EXPECT_EQ(blocks, c.skyline ? 25 : 0);
    }
}

TEST(BuiltinScenery, BuildingsSitBetweenNearHillsAndGround) {
    Game game = quiet_game();
    game.miles = 650;
    // The place (400, 620) makes the body's rectangle easy to find again. It lies below the
    // ground's top edge at 570, so the drawing order decides whether the ground covers it.
    game.obstacles.push_back({ObstacleKind::Building, 3, 400, 620, 0, 0});
    RecordingCanvas canvas;
    draw_scenery(canvas, game, nullptr);

    std::size_t body = RecordingCanvas::npos;
    std::size_t ground = RecordingCanvas::npos;
    std::size_t last_hill = RecordingCanvas::npos;
    for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
        const Call& call = canvas.calls[i];
        if (call.kind != CallKind::FillRect) {
            continue;
        }
        if (call.rect.x == 400 && call.rect.y == 620) {
            body = i;
        } else if (call.rect.y == 570 && call.rect.h == 70) {
            ground = i;
        } else if (call.rect.w == 9) {
            // Overwritten at each match, so it ends up at the final hill column. The comparison
            // below then proves that the whole of both hill layers comes before the building.
            last_hill = i;
        }
    }
    ASSERT_NE(body, RecordingCanvas::npos);
    ASSERT_NE(ground, RecordingCanvas::npos);
    EXPECT_LT(last_hill, body);
    EXPECT_LT(body, ground);
}

TEST(BuiltinScenery, LandscapeScrollsWithoutChangingShape) {
    // The same world slot keeps its tree when the scroll moves by a whole slot.
    auto first_trunk_heights = [](float scroll) {
        Game game = quiet_game();
        game.scroll = scroll;
        RecordingCanvas canvas;
        draw_scenery(canvas, game, nullptr);
        std::vector<float> heights;
        for (const Call& call : canvas.of_kind(CallKind::FillRect)) {
            if (call.rect.w == 5) {
                heights.push_back(call.rect.h);
            }
        }
        return heights;
    };
    // A tree slot is 38 pixels wide and 380 is ten slots exactly, so both scrolls start on a slot
    // boundary. The 31 slots span 1178 pixels, more than the window's 1024.
    const std::vector<float> before = first_trunk_heights(380);
    const std::vector<float> after = first_trunk_heights(380 + 38);
    ASSERT_EQ(before.size(), 31u);
    ASSERT_EQ(after.size(), 31u);
    // One slot of scroll shifts the row by one tree: the tree at index 1 before is at index 0
    // after. The last tree after the move has just come in and has no partner, so the loop stops
    // one short.
    for (std::size_t i = 0; i + 1 < before.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i], before[i + 1]);
    }
}

// The fourth value of a cloud is its scale. At 0 its circles shrink to radius 0 and their offsets
// collapse onto x 500, yet they are still drawn and counted, so a scale of 0 needs no special
// case.
TEST(BuiltinScenery, CloudOfScaleZeroDrawsFourEmptyShapes) {
    Game game = quiet_game();
    game.clouds.push_back({500, 100, 0, 0, 0.2f});
    RecordingCanvas canvas;
    draw_scenery(canvas, game, nullptr);
    int empty_circles = 0;
    for (const Call& call : canvas.of_kind(CallKind::FillCircle)) {
        // The radius of 0 together with x close to 500 keeps the sun and the tree crowns out of
        // the count.
        if (call.a.x >= 499 && call.a.x <= 501 && call.radius == 0) {
            ++empty_circles;
            expect_colour(call.colour, {0.97f, 0.97f, 1, 1});
        }
    }
    EXPECT_EQ(empty_circles, 3);
}

// The colours of the built-in landscape from north to south, worked out by hand from the north
// and south colours: the hills, the ground and its grass move with the progress p = miles / 1500;
// the leaves turn from their four autumn colours to one green, starting only after mile 125 and
// green all through from mile 1375 on. Pines stay dark green all the way.
TEST(BuiltinScenery, LandscapeColoursGoFromNorthToSouth) {
    const Colour autumn[4] = {{0.92f, 0.5f, 0.15f, 1},
                              {0.78f, 0.2f, 0.12f, 1},
                              {0.95f, 0.75f, 0.2f, 1},
                              {0.65f, 0.3f, 0.1f, 1}};
    const Colour green{0.25f, 0.55f, 0.22f, 1};
    struct Case {
        float miles;
        Colour far_hills, near_hills, ground, grass;
        std::vector<Colour> leaves;  // every colour a crown may have here
    };
    // At mile 125, p is 1/12, so the red of the far hills is 0.55 - 0.10 / 12 = 0.5417. Leaves run
    // on their own scale from 125 to 1375: mile 750 is halfway, and the first autumn red becomes
    // (0.92 + 0.25) / 2 = 0.585. From 1375 the four colours coincide, so one entry is enough.
    const Case cases[] = {
        {0,
         {0.55f, 0.47f, 0.58f, 1},
         {0.62f, 0.42f, 0.28f, 1},
         {0.55f, 0.45f, 0.25f, 1},
         {0.45f, 0.36f, 0.18f, 1},
         {autumn[0], autumn[1], autumn[2], autumn[3]}},
        {125,
         {0.5417f, 0.4825f, 0.5833f, 1},
         {0.5975f, 0.4308f, 0.2833f, 1},
         {0.5358f, 0.4625f, 0.2542f, 1},
         {0.4358f, 0.37f, 0.1833f, 1},
         {autumn[0], autumn[1], autumn[2], autumn[3]}},
        {750,
         {0.5f, 0.545f, 0.6f, 1},
         {0.485f, 0.485f, 0.3f, 1},
         {0.465f, 0.525f, 0.275f, 1},
         {0.365f, 0.42f, 0.2f, 1},
         {{0.585f, 0.525f, 0.185f, 1},
          {0.515f, 0.375f, 0.17f, 1},
          {0.6f, 0.65f, 0.21f, 1},
          {0.45f, 0.425f, 0.16f, 1}}},
        {1375,
         {0.4583f, 0.6075f, 0.6167f, 1},
         {0.3725f, 0.5392f, 0.3167f, 1},
         {0.3942f, 0.5875f, 0.2958f, 1},
         {0.2942f, 0.47f, 0.2167f, 1},
         {green}},
        {1500,
         {0.45f, 0.62f, 0.62f, 1},
         {0.35f, 0.55f, 0.32f, 1},
         {0.38f, 0.6f, 0.3f, 1},
         {0.28f, 0.48f, 0.22f, 1},
         {green}},
    };
    const Colour pine{0.14f, 0.33f, 0.22f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        Game game = quiet_game();
        game.miles = c.miles;
        // Which trees stand in view depends on the scroll. The counts at the end of the loop rely
        // on this value, so another scroll may lack one of the leaf colours.
        game.scroll = 2000;
        RecordingCanvas canvas;
        draw_scenery(canvas, game, nullptr);

        // Hill columns are the only rectangles 9 wide: 128 far ones, then 128 near ones.
        std::vector<Call> columns;
        std::size_t ground = RecordingCanvas::npos;
        for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
            const Call& call = canvas.calls[i];
            if (call.kind == CallKind::FillRect && call.rect.w == 9) {
                columns.push_back(call);
            } else if (call.kind == CallKind::FillRect && call.rect.y == 570 && call.rect.h == 70) {
                ground = i;
                // The table is rounded to four decimals, an error of up to 0.00005, so 0.0001 is
                // the tolerance for the mixed colours.
                expect_colour(call.colour, c.ground, 1e-4f);
            }
        }
        // The split at index 128 below is right only with the full 256 columns, so a wrong count
        // ends the test here.
        ASSERT_EQ(columns.size(), 256u);
        ASSERT_NE(ground, RecordingCanvas::npos);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            SCOPED_TRACE(i < 128 ? "far hill column" : "near hill column");
            expect_colour(columns[i].colour, i < 128 ? c.far_hills : c.near_hills, 1e-4f);
        }

        // After the ground: trees (crowns are the only circles, pines the only triangles), then
        // the grass, the only lines.
        std::vector<std::ptrdiff_t> crowns_seen;  // which of the expected colours
        int pines = 0;
        int tufts = 0;
        // Starting after the ground skips the sun, which is a circle too and would be taken for a
        // crown of the wrong colour.
        for (std::size_t i = ground + 1; i < canvas.calls.size(); ++i) {
            const Call& call = canvas.calls[i];
            if (call.kind == CallKind::FillCircle) {
                const auto match = std::find_if(c.leaves.begin(), c.leaves.end(), [&](Colour e) {
                    return std::abs(e.r - call.colour.r) < 1e-4f &&
                           std::abs(e.g - call.colour.g) < 1e-4f &&
                           std::abs(e.b - call.colour.b) < 1e-4f && call.colour.a == 1;
                });
                // Must be fatal: without a match the index computed below would stand for no
                // colour in the table, yet would be counted as one.
                ASSERT_NE(match, c.leaves.end())
                    << "a crown in " << call.colour.r << ", " << call.colour.g << ", "
                    << call.colour.b << ", " << call.colour.a;
                const std::ptrdiff_t which = match - c.leaves.begin();
                // Stores an index once, however many crowns share the colour. The size of the list
                // is then the number of different colours seen, and equality with the table means
                // that none is missing.
                if (std::find(crowns_seen.begin(), crowns_seen.end(), which) == crowns_seen.end()) {
                    crowns_seen.push_back(which);
                }
            } else if (call.kind == CallKind::FillTriangle) {
                ++pines;
                expect_colour(call.colour, pine);
            } else if (call.kind == CallKind::Line) {
                ++tufts;
                expect_colour(call.colour, c.grass, 1e-4f);
            }
        }
        // This stretch of landscape has leaf trees of all four colours, and pines.
        EXPECT_EQ(crowns_seen.size(), c.leaves.size());
        EXPECT_GT(pines, 0);
        EXPECT_EQ(tufts, 2 * 41);
    }
}

// --- Picture look ---

struct Tile {
    std::uint32_t texture;
    Vec2 at;
    float alpha;
};

// Collects the copies of one picture in the order they were drawn. It reads plain texture calls;
// skies and clouds are recorded as TextureEx and do not appear here.
std::vector<Tile> tiles_of(const RecordingCanvas& canvas, const Texture& texture) {
    std::vector<Tile> tiles;
    for (const Call& call : canvas.of_kind(CallKind::Texture)) {
        if (call.texture == texture.id()) {
            tiles.push_back({call.texture, call.a, call.colour.a});
        }
    }
    return tiles;
}

TEST(PictureScenery, LayersTileFromANonNegativeOffset) {
    FakeArt fake;
    RecordingCanvas canvas;
    Game game = quiet_game();
    // Near layers scroll at k = 1 and are 500 wide: 1000 is an exact multiple.
    game.scroll = 1000;
    draw_scenery(canvas, game, &fake.art);
    std::vector<Tile> near = tiles_of(canvas, fake.art.zone_layers[0].near);
    // At offset 0 the copies stand at 0, 500 and 1000. The third is needed because the second ends
    // at 1000, 24 pixels short of the right edge.
    ASSERT_EQ(near.size(), 3u);
    expect_point(near[0].at, {0, 640 - 90});
    expect_point(near[2].at, {1000, 550});

    // A negative scroll still starts the first copy between -W and 0.
    canvas.reset();
    // A plain remainder would be -120.5 and the first copy would start at 120, leaving a gap on
    // the left. Wrapped into 0 to 500 the offset is 379.5, and the copy starts at floor(-379.5) =
    // -380.
    game.scroll = -120.5f;
    draw_scenery(canvas, game, &fake.art);
    near = tiles_of(canvas, fake.art.zone_layers[0].near);
    ASSERT_FALSE(near.empty());
    EXPECT_FLOAT_EQ(near[0].at.x, std::floor(-(500 - 120.5f)));

    // Far layers: k = 0.15 on a 300-wide picture, standing on y 600.
    canvas.reset();
    game.scroll = 2010;  // 301.5 -> offset 1.5, drawn at floor(-1.5) = -2
    draw_scenery(canvas, game, &fake.art);
    const std::vector<Tile> far = tiles_of(canvas, fake.art.zone_layers[0].far);
    // Copies at -2, 298, 598 and 898 cover the window; the fourth reaches to 1198.
    ASSERT_EQ(far.size(), 4u);
    expect_point(far[0].at, {-2, 400});
    expect_point(far[1].at, {298, 400});
}

TEST(PictureScenery, ZoneLayersCrossFade) {
    struct Case {
        float miles;
        int from;
        float from_alpha;
        int to;  // -1: no to-zone layer
        float to_alpha;
    };
    // At mile 410, b is 0.5 and both layers are at full alpha. The new layer fades in over the
    // first half of the blend and the old one fades out over the second, so the sky does not shine
    // through in the middle.
    const Case cases[] = {
        {0, 0, 1, -1, 0},
        {410, 0, 1, 1, 1},
        {1350, 4, 1, -1, 0},
        {1500, 4, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        FakeArt fake;
        RecordingCanvas canvas;
        Game game = quiet_game();
        game.miles = c.miles;
        draw_scenery(canvas, game, &fake.art);
        for (int zone = 0; zone < kZoneCount; ++zone) {
            const std::vector<Tile> mid = tiles_of(canvas, fake.art.zone_layers[zone].mid);
            // Zones outside the current pair must not be drawn at all, not even with alpha 0. A
            // `to` of -1 matches no zone, so then a single zone may have tiles.
            if (zone == c.from) {
                ASSERT_FALSE(mid.empty());
                EXPECT_FLOAT_EQ(mid[0].alpha, c.from_alpha);
            } else if (zone == c.to) {
                ASSERT_FALSE(mid.empty());
                EXPECT_FLOAT_EQ(mid[0].alpha, c.to_alpha);
            } else {
                EXPECT_TRUE(mid.empty()) << "zone " << zone;
            }
        }
    }
}

// The end of the second half of the cross-fade: the new layer is already opaque while the old one
// is almost at 0. Dropping the old layer at mile 430 is then not seen as a jump.
TEST(PictureScenery, JustBeforeAZoneChangeTheOldLayerIsNearlyGone) {
    FakeArt fake;
    RecordingCanvas canvas;
    Game game = quiet_game();
    game.miles = 429.9f;
    draw_scenery(canvas, game, &fake.art);
    const std::vector<Tile> north = tiles_of(canvas, fake.art.zone_layers[0].far);
    const std::vector<Tile> farm = tiles_of(canvas, fake.art.zone_layers[1].far);
    ASSERT_FALSE(north.empty());
    ASSERT_FALSE(farm.empty());
    EXPECT_LT(north[0].alpha, 0.01f);
    EXPECT_FLOAT_EQ(farm[0].alpha, 1);
}

TEST(PictureScenery, SkiesCloudsHazeAndBuildingsInOrder) {
    FakeArt fake;
    RecordingCanvas canvas;
    Game game = quiet_game();
    game.miles = 750;                                  // halfway south, deep in the city
    game.clouds.push_back({100, 200, 4, 1.5f, 0.2f});  // variant 4 -> texture 1 (210 x 110)
    game.obstacles.push_back({ObstacleKind::Building, 2, 300.6f, 400, 0, 0});
    draw_scenery(canvas, game, &fake.art);

    const std::vector<Call> ex = canvas.of_kind(CallKind::TextureEx);
    ASSERT_GE(ex.size(), 3u);
    EXPECT_EQ(ex[0].texture, fake.art.sky_north.id());
    expect_rect(ex[0].draw.destination, {0, 0, 1024, 640});
    expect_colour(ex[0].draw.tint, kWhite);
    EXPECT_EQ(ex[1].texture, fake.art.sky_south.id());
    // The north sky lies opaque underneath and the south sky goes over it with alpha = miles /
    // 1500, here 750 / 1500 = 0.5.
    expect_colour(ex[1].draw.tint, {1, 1, 1, 0.5f});
    EXPECT_EQ(ex[2].texture, fake.art.clouds[1].id());
    const float w = 210 * 1.5f * 0.8f;
    const float h = 110 * 1.5f * 0.8f;
    // The cloud's x is its left edge but its y is its middle. The size is 252 by 132, so the
    // picture's top is at 200 - 66 = 134.
    expect_rect(ex[2].draw.destination, {100, 200 - h / 2, w, h});

    // Full city haze at mile 750: eight bands, then the big veil at alpha 0.38.
    std::size_t veil = RecordingCanvas::npos;
    std::size_t building = RecordingCanvas::npos;
    std::size_t first_mid = RecordingCanvas::npos;
    std::size_t first_near = RecordingCanvas::npos;
    for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
        const Call& call = canvas.calls[i];
        if (call.kind == CallKind::FillRect && call.rect.y == 380 && call.rect.h == 260) {
            veil = i;
            EXPECT_NEAR(call.colour.a, 0.38f, 1e-6f);
            // The last band must come directly before the veil in the call list. Bands count from
            // 0 and band k has k / 8 of the veil's alpha, so band 7 has 0.3325 and ends at y 380,
            // where the veil begins.
            const Call& band7 = canvas.calls[i - 1];
            expect_rect(band7.rect, {0, 375, 1024, 5});
            EXPECT_NEAR(band7.colour.a, 0.38f * 7 / 8, 1e-6f);
        }
        if (call.kind == CallKind::Texture) {
            if (call.texture == fake.art.building_textures[2].id()) {
                building = i;
                // The x of 300.6 is drawn at 300: buildings are placed on whole pixels by dropping
                // the fraction, not by rounding.
                expect_point(call.a, {300, 400});
            } else if (call.texture == fake.art.zone_layers[2].mid.id() &&
                       first_mid == RecordingCanvas::npos) {
                first_mid = i;
            } else if (call.texture == fake.art.zone_layers[2].near.id() &&
                       first_near == RecordingCanvas::npos) {
                first_near = i;
            }
        }
    }
    ASSERT_NE(veil, RecordingCanvas::npos);
    ASSERT_NE(building, RecordingCanvas::npos);
    EXPECT_LT(first_mid, veil);
    EXPECT_LT(veil, building);
    // first_near holds the earliest near tile, so this puts the whole near layer in front of the
    // building.
    EXPECT_LT(building, first_near);
}

}  // namespace
}  // namespace tarvolin::testing
