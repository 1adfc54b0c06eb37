// The colours of every built-in look, shape by shape in painting order. The other render tests
// pin where the shapes go; this table pins what colour each is, so a goose with a pale neck, a
// beetle painted blue or a plane whose wing lost its accent is caught wherever it hides.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "render/bugs.h"
#include "render/goose.h"
#include "render/obstacles.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

// `count` calls in a row of one kind and one colour: a fan of the built-in goose is 22 triangles.
struct Stretch {
    CallKind kind;
    Colour colour;
    std::size_t count = 1;
};

struct Look {
    std::string name;
    std::function<void(RecordingCanvas&)> draw;
    std::vector<Stretch> stretches;
};

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::size_t kFan = 22;
constexpr Colour kWing{1, 1, 1, 0.55f};
constexpr Colour kDragonflyWing{0.75f, 0.9f, 1.0f, 0.55f};
constexpr Colour kGooseBlack{0.07f, 0.07f, 0.07f, 1};
constexpr Colour kGooseBack{0.38f, 0.31f, 0.25f, 1};
constexpr Colour kGooseWingTip{0.22f, 0.19f, 0.16f, 1};
constexpr Colour kGooseBelly{0.9f, 0.86f, 0.78f, 1};
constexpr Colour kJetBlue{0.15f, 0.4f, 0.85f, 1};
constexpr Colour kPropRed{0.85f, 0.15f, 0.12f, 1};

using enum RequestKind;

const std::vector<Look>& looks() {
    // Times at which the firefly's glow is at its brightest and at its faintest.
    static const float bright = kPi / 12;
    static const float faint = kPi / 4;
    static const std::vector<Look> table = {
        {"goose",
         [](RecordingCanvas& c) { draw_goose(c, nullptr, 230, 300, 0.2f, 0.7f, 1); },
         {{FillTriangle, kGooseBack},                     // far wing, inner
          {FillTriangle, kGooseWingTip},                  // far wing, outer
          {FillTriangle, kGooseBlack},                    // tail
          {FillTriangle, kWhite, kFan},                   // rump patch
          {FillTriangle, {0.5f, 0.42f, 0.33f, 1}, kFan},  // body
          {FillTriangle, kGooseBack, kFan},               // back
          {FillTriangle, kGooseBelly, kFan},              // belly
          {Line, kGooseBlack},                            // neck
          {FillCircle, kGooseBlack},                      // head
          {FillTriangle, kWhite, kFan},                   // cheek patch
          {FillTriangle, {0.15f, 0.15f, 0.15f, 1}},       // beak
          {FillCircle, {0.9f, 0.9f, 0.9f, 1}},            // eye
          {FillTriangle, {0.43f, 0.36f, 0.29f, 1}},       // near wing, inner
          {FillTriangle, kGooseWingTip},                  // near wing, outer
          {Line, kGooseBelly}}},                          // near wing's leading edge
        {"gnat",
         [](RecordingCanvas& c) { draw_bug(c, nullptr, BugKind::Gnat, 400, 200, 0.3f, 1); },
         {{FillCircle, kWing, 2}, {FillCircle, {0.25f, 0.25f, 0.28f, 1}}}},
        {"beetle",
         [](RecordingCanvas& c) { draw_bug(c, nullptr, BugKind::Beetle, 400, 200, 0.3f, 1); },
         {{FillEllipse, kWing},
          {FillCircle, {0.1f, 0.2f, 0.1f, 1}},
          {FillEllipse, {0.2f, 0.65f, 0.3f, 1}},
          {Line, {0.1f, 0.3f, 0.12f, 1}},
          {FillCircle, {0.6f, 0.95f, 0.6f, 1}}}},
        {"dragonfly",
         [](RecordingCanvas& c) { draw_bug(c, nullptr, BugKind::Dragonfly, 400, 200, 0.3f, 1); },
         {{FillEllipse, kDragonflyWing, 2},
          {Line, {0.2f, 0.55f, 0.95f, 1}},
          {FillCircle, {0.1f, 0.3f, 0.7f, 1}},
          {FillEllipse, kDragonflyWing, 2}}},
        {"firefly at its brightest",
         [](RecordingCanvas& c) { draw_bug(c, nullptr, BugKind::Firefly, 400, 200, bright, 1); },
         {{FillCircle, {1, 0.95f, 0.4f, 0.18f}},
          {FillCircle, {1, 0.95f, 0.4f, 0.4f}},
          {FillCircle, kWing},
          {FillCircle, {0.2f, 0.15f, 0.1f, 1}},
          {FillCircle, {1, 0.9f, 0.25f, 1}}}},
        {"firefly at its faintest",
         [](RecordingCanvas& c) { draw_bug(c, nullptr, BugKind::Firefly, 400, 200, faint, 1); },
         {{FillCircle, {1, 0.95f, 0.4f, 0.06f}},
          {FillCircle, {1, 0.95f, 0.4f, 0.15f}},
          {FillCircle, kWing},
          {FillCircle, {0.2f, 0.15f, 0.1f, 1}},
          {FillCircle, {0.8f, 0.7f, 0.2f, 1}}}},
        {"jet",
         [](RecordingCanvas& c) {
             draw_obstacle(c, {ObstacleKind::Plane, 0, 500, 100, 280, 0}, nullptr, 190, 36, 0.3f);
         },
         {{FillEllipse, kWhite}, {FillRect, kJetBlue}, {FillTriangle, kJetBlue, 2}}},
        {"propeller plane",
         [](RecordingCanvas& c) {
             draw_obstacle(c, {ObstacleKind::Plane, 1, 500, 100, 150, 0}, nullptr, 110, 30, 0.3f);
         },
         {{FillEllipse, kPropRed},
          {FillRect, kWhite},
          {FillTriangle, kWhite, 2},
          {Line, {0.31f, 0.31f, 0.31f, 1}}}},
    };
    return table;
}

TEST(BuiltinColours, EveryShapeOfEveryBuiltInLook) {
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        RecordingCanvas canvas;
        look.draw(canvas);
        std::size_t expected_calls = 0;
        for (const Stretch& run : look.stretches) {
            expected_calls += run.count;
        }
        ASSERT_EQ(canvas.calls.size(), expected_calls);
        std::size_t at = 0;
        for (std::size_t r = 0; r < look.stretches.size(); ++r) {
            const Stretch& run = look.stretches[r];
            for (std::size_t i = 0; i < run.count; ++i, ++at) {
                SCOPED_TRACE("shape " + std::to_string(r + 1) + ", call " + std::to_string(at));
                EXPECT_EQ(canvas.calls[at].kind, run.kind);
                expect_colour(canvas.calls[at].colour, run.colour);
            }
        }
    }
}

}  // namespace
}  // namespace tarvolin::testing
