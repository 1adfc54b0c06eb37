/*
 * Checks the title, pause and end screens by drawing them on a RecordingCanvas and comparing the
 * recorded texts and boxes with fixed places, sizes and colours. A text is recorded twice, first
 * as its shadow and then as itself, which the counts and indices in these tests rely on. The
 * game's clock drives the blinking invitations and phase_time delays the one on the end screen, so
 * tests that look for an invitation set these first. Places are in the 1024 by 640 window, with
 * centred texts measured through the fixtures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "render/screens.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

constexpr Colour kGold{1.0f, 0.8f, 0.0f, 1};
constexpr float kBlinkOn = 0;                                         // sin(2.5 clock) = 0 > -0.3
// A blink cycle lasts 2 pi / 2.5, about 2.5 seconds, and with the threshold of -0.3 the text shows
// for some 60 percent of it. This clock, about 1.88, is at the lowest point of the sine, far from
// the threshold.
constexpr float kBlinkOff = 1.5f * std::numbers::pi_v<float> / 2.5f;  // sin = -1

struct TextCase {
    std::string text;
    float y;
    int size;
    Colour colour;
};

// A centred, shadowed text.
void expect_centred(const RecordingCanvas& canvas, const TextCase& c) {
    expect_shadowed_text(canvas, c.text, {centred_x(c.text, c.size), c.y}, c.size, c.colour);
}

// True when the texts are all present and their positions in the call list do not go backwards.
// Other calls may lie between them, and a missing text counts as wrong order. An empty list gives
// true.
bool text_order(const RecordingCanvas& canvas, const std::vector<std::string>& texts) {
    std::size_t last = 0;
    for (const std::string& text : texts) {
        const std::size_t at = canvas.index_of_text(text);
        if (at == RecordingCanvas::npos || at < last) {
            return false;
        }
        last = at;
    }
    return true;
}

TEST(TitleScreen, TextsInOrderWithTheirPlacesAndColours) {
    Game game = quiet_game(Phase::Title);
    game.clock = kBlinkOn;
    RecordingCanvas canvas;
    draw_title_screen(canvas, game, nullptr);

    // The veil has to be the first call, or it would darken what was drawn before it.
    expect_rect(canvas.calls[0].rect, {0, 0, 1024, 640});
    expect_colour(canvas.calls[0].colour, {0, 0, 0, 0.25f});
    const std::vector<TextCase> texts = {
        {"TARVOLIN", 130, 80, kWhite},
        {"Fly 1,500 miles south before winter sets in", 172, 28, {1.0f, 0.92f, 0.75f, 1}},
        {"Move your mouse up and down to fly. Catch bugs for points.", 300, 26, kWhite},
        {"Bugs restore stamina. Run out and your goose has to land!", 330, 26, kWhite},
        {"Dodge airplanes and buildings in Chicago, and kites at the beach!",
         360,
         26,
         {1.0f, 0.75f, 0.3f, 1}},
        {"Catch bugs in quick succession for a combo multiplier (up to x5)", 476, 22, kWhite},
        {"Click to take off", 530, 40, kGold},
    };
    std::vector<std::string> order;
    for (const TextCase& c : texts) {
        expect_centred(canvas, c);
        order.push_back(c.text);
    }
    EXPECT_TRUE(text_order(canvas, order));
    // With no best score yet the line is left out altogether, not shown with a 0.
    EXPECT_FALSE(canvas.has_text("Best score: 0"));
}

TEST(TitleScreen, LegendCards) {
    struct Card {
        std::string name;
        std::string points;
        Colour points_colour;
    };
    const Card cards[] = {
        {"Gnat", "1 pt", {0.5125f, 0.5125f, 0.532f, 1}},
        {"Beetle", "3 pts", {0.48f, 0.7725f, 0.545f, 1}},
        {"Dragonfly", "5 pts", {0.48f, 0.7075f, 0.9675f, 1}},
        {"Firefly", "10 pts", {1.0f, 0.935f, 0.5125f, 1}},
    };
    Game game = quiet_game(Phase::Title);
    RecordingCanvas canvas;
    draw_title_screen(canvas, game, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cards[i].name);
        // Cards are 175 apart and 160 wide, which leaves gaps of 15. bx is 10 pixels inside the
        // box: the first card has bx 182 and its box starts at 172.
        const float bx = 182.0f + 175.0f * i;
        const std::vector<Call> name = canvas.texts(cards[i].name);
        ASSERT_EQ(name.size(), 2u);
        expect_point(name[1].a, {bx + 48, 412});
        EXPECT_EQ(name[1].size, 22);
        expect_colour(name[1].colour, kWhite);
        // Index 0 is the shadow, 2 pixels right of and below the text at index 1.
        expect_point(name[0].a, {bx + 50, 414});
        const std::vector<Call> points = canvas.texts(cards[i].points);
        ASSERT_EQ(points.size(), 2u);
        expect_point(points[1].a, {bx + 48, 436});
        EXPECT_EQ(points[1].size, 20);
        expect_colour(points[1].colour, cards[i].points_colour);
        // The card's box comes before its name.
        bool box_found = false;
        // Searching just the calls before the name proves the order too: a box drawn later would
        // cover the name, and box_found would stay false. Comparing x with == is exact here
        // because the positions are whole numbers.
        for (std::size_t k = 0; k < canvas.index_of_text(cards[i].name); ++k) {
            const Call& call = canvas.calls[k];
            if (call.kind == CallKind::FillRect && call.rect.x == bx - 10) {
                expect_rect(call.rect, {bx - 10, 384, 160, 64});
                expect_colour(call.colour, {0, 0, 0, 0.35f});
                box_found = true;
            }
        }
        EXPECT_TRUE(box_found);
    }
}

TEST(TitleScreen, LegendBugsArePicturesAtFourFifths) {
    FakeArt fake;
    Game game = quiet_game(Phase::Title);
    game.clock = 0;  // no height pulse
    RecordingCanvas canvas;
    draw_title_screen(canvas, game, &fake.art);
    const std::vector<Call> bugs = canvas.of_kind(CallKind::TextureEx);
    ASSERT_EQ(bugs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const TextureSize size = fake.store.texture_size(fake.art.bugs[i].id());
        EXPECT_EQ(bugs[i].texture, fake.art.bugs[i].id());
        // The picture is centred on (200 + 175 i, 416), the middle height of its card. Drawn at
        // 0.8 of its size, it starts 0.4 of its width and height before that point.
        expect_rect(bugs[i].draw.destination,
                    {200 + 175.0f * i - 0.4f * size.width, 416 - 0.4f * size.height,
                     0.8f * size.width, 0.8f * size.height});
    }
}

// The blink hides the text alone. The box is drawn in both states and is centred in the window:
// 322 + 380 / 2 = 512.
TEST(TitleScreen, TakeOffBlinksButItsBoxStays) {
    Game game = quiet_game(Phase::Title);
    game.clock = kBlinkOff;
    RecordingCanvas canvas;
    draw_title_screen(canvas, game, nullptr);
    EXPECT_FALSE(canvas.has_text("Click to take off"));
    bool box = false;
    for (const Call& call : canvas.of_kind(CallKind::FillRect)) {
        if (call.rect.x == 322 && call.rect.y == 498) {
            expect_rect(call.rect, {322, 498, 380, 46});
            expect_colour(call.colour, {0, 0, 0, 0.45f});
            box = true;
        }
    }
    EXPECT_TRUE(box);
}

TEST(TitleScreen, BestScoreLineOnlyOnceThereIsOne) {
    Game game = quiet_game(Phase::Title);
    game.best_score = 1;
    RecordingCanvas canvas;
    draw_title_screen(canvas, game, nullptr);
    expect_centred(canvas, {"Best score: 1", 600, 24, kWhite});
    // The last call is the text itself, as its shadow comes before it, so nothing may be drawn
    // over this line.
    EXPECT_EQ(canvas.calls.back().text, "Best score: 1");
}

TEST(PauseScreen, VeilAndTwoLines) {
    RecordingCanvas canvas;
    draw_pause_screen(canvas);
    // One veil plus two texts with a shadow each make five calls, so anything extra on this screen
    // fails the count.
    ASSERT_EQ(canvas.calls.size(), 5u);
    expect_rect(canvas.calls[0].rect, {0, 0, 1024, 640});
    expect_colour(canvas.calls[0].colour, {0, 0, 0, 0.4f});
    expect_centred(canvas, {"PAUSED", 288, 64, kWhite});
    expect_centred(canvas, {"Press P / Space or click to resume", 332, 26, kWhite});
}

TEST(GameOver, ScreenLines) {
    Game game = quiet_game(Phase::Arrived);
    game.score = 250;
    game.best_score = 300;
    game.bugs_caught = 31;
    game.best_combo = 6;
    game.crashes = 2;
    // Past the 0.8 seconds that the invitation waits; with less, the last line of the table would
    // be missing.
    game.phase_time = 1;
    game.clock = kBlinkOn;
    RecordingCanvas canvas;
    // Title, subtitle and title colour come from the caller, so made-up values show that they are
    // passed through. The other lines are built from the game.
    draw_game_over(canvas, game, "A TITLE", "A subtitle", {0.1f, 0.2f, 0.3f, 1});

    expect_rect(canvas.calls[0].rect, {0, 0, 1024, 640});
    expect_colour(canvas.calls[0].colour, {0, 0, 0, 0.45f});
    const std::vector<TextCase> lines = {
        {"A TITLE", 200, 70, {0.1f, 0.2f, 0.3f, 1}},
        {"A subtitle", 245, 28, kWhite},
        {"Score: 250", 320, 48, kWhite},
        {"Bugs caught: 31    Best combo: 6    Crashes: 2", 362, 26, kWhite},
        {"Best score: 300", 400, 26, kGold},
        {"Click to fly again", 480, 36, kGold},
    };
    std::vector<std::string> order;
    for (const TextCase& c : lines) {
        expect_centred(canvas, c);
        order.push_back(c.text);
    }
    EXPECT_TRUE(text_order(canvas, order));
}

TEST(GameOver, RecordLine) {
    struct Case {
        std::uint32_t score;
        std::uint32_t best;
        std::string line;
    };
    // A record needs a score above 0 that is at least the best one. Equality counts, as in 40
    // against 40, so the line also works when the best score has already been raised to the new
    // one. Without the first condition a flight with 0 points and no earlier best would be called
    // a record.
    const Case cases[] = {{0, 0, "Best score: 0"},
                          {0, 40, "Best score: 40"},
                          {40, 40, "New best score!"},
                          {41, 40, "New best score!"},
                          {39, 40, "Best score: 40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Game game = quiet_game(Phase::Tired);
        game.score = c.score;
        game.best_score = c.best;
        RecordingCanvas canvas;
        draw_game_over(canvas, game, "T", "S", kWhite);
        expect_centred(canvas, {c.line, 400, 26, kGold});
    }
}

TEST(GameOver, InvitationWaitsAndBlinks) {
    struct Case {
        float phase_time;
        float clock;
        bool shown;
    };
    // Both conditions must hold: phase_time strictly above 0.8, so 0.8 itself still hides the text
    // and 0.81 shows it, and the blink in its visible part. The last case has waited long enough
    // and is hidden by the blink alone.
    const Case cases[] = {{0.8f, kBlinkOn, false},
                          {0.5f, kBlinkOn, false},
                          {0.81f, kBlinkOn, true},
                          {5, kBlinkOff, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase_time);
        Game game = quiet_game(Phase::Tired);
        game.phase_time = c.phase_time;
        game.clock = c.clock;
        RecordingCanvas canvas;
        draw_game_over(canvas, game, "T", "S", kWhite);
        EXPECT_EQ(canvas.has_text("Click to fly again"), c.shown);
    }
}

}  // namespace
}  // namespace tarvolin::testing
