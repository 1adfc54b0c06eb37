#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "art/art_set.h"
#include "common/geometry.h"
#include "fake_texture_store.h"
#include "recording_canvas.h"
#include "sim/game.h"
#include "sim/route.h"

namespace tarvolin::testing {

// A game on the title screen with the built-in looks and no clouds, so a test sees only what it
// puts in.
inline Game quiet_game(Phase phase = Phase::Flying) {
    Game game;
    game.phase = phase;
    game.region_name = route.front().name;
    game.variants = builtin_variants();
    return game;
}

inline void expect_colour(Colour actual, Colour expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

inline void expect_rect(Rect actual, Rect expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

inline void expect_point(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A shadowed text as the game writes every word: first the shadow, black at 0.55 of the text's
// alpha, 2 px right and down, then the text at `at`; both at `size`.
inline void expect_shadowed_text(const RecordingCanvas& canvas, const std::string& text, Vec2 at,
                                 int size, Colour colour) {
    SCOPED_TRACE(text);
    const std::vector<Call> calls = canvas.texts(text);
    ASSERT_EQ(calls.size(), 2u);
    expect_point(calls[0].a, {at.x + 2, at.y + 2});
    expect_colour(calls[0].colour, {0, 0, 0, 0.55f * colour.a});
    expect_point(calls[1].a, at);
    expect_colour(calls[1].colour, colour);
    EXPECT_EQ(calls[0].size, size);
    EXPECT_EQ(calls[1].size, size);
}

// The left edge of a text centred on the 1024-pixel window, with the recording canvas's widths.
inline float centred_x(const std::string& text, int size) {
    return (1024 - fake_text_width(text, size)) * 0.5f;
}

// Where a texture drawing turns: its pivot, or the destination's centre when it has none.
inline Vec2 effective_pivot(const TextureDraw& how) {
    if (how.pivot) {
        return *how.pivot;
    }
    return {how.destination.x + how.destination.w / 2, how.destination.y + how.destination.h / 2};
}

// Picture sizes of the fake art set, chosen so that every picture is told apart by its id.
struct FakeArt {
    FakeTextureStore store;
    ArtSet art;

    FakeArt() {
        art.goose = store.make_sized(640, 170);
        for (int i = 0; i < 4; ++i) {
            art.bugs[i] = store.make_sized(20 + 4 * i, 16 + 2 * i);
        }
        art.sky_north = store.make_sized(1024, 640);
        art.sky_south = store.make_sized(1024, 640);
        for (int z = 0; z < kZoneCount; ++z) {
            art.zone_layers.push_back({store.make_sized(300, 200), store.make_sized(400, 150),
                                       store.make_sized(500, 90)});
        }
        for (int i = 0; i < 3; ++i) {
            art.clouds.push_back(store.make_sized(200 + 10 * i, 100 + 10 * i));
        }
        for (int i = 0; i < 4; ++i) {
            art.building_textures.push_back(store.make_sized(130 + i, 560 + i));
        }
        art.plane_textures.push_back(store.make_sized(190, 36));
        art.plane_textures.push_back(store.make_sized(110, 30));
        for (int i = 0; i < 4; ++i) {
            art.kite_textures.push_back(store.make_sized(64, 80));
        }
        art.variants = builtin_variants();
    }
};

}  // namespace tarvolin::testing
