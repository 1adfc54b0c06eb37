#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "offscreen_canvas.h"
#include "host/shared/built_in_font.h"
#include "recording_canvas.h"
#include "render/draw_frame.h"
#include "sim/route.h"

// Every text of the heads-up display and the screens, at the widest values a flight can reach,
// measured in the built-in font: each must end inside the dark panel it starts in, or inside the
// window when it starts in none.

namespace tarvolin::testing {
namespace {

constexpr Rect kWindow{0, 0, 1024, 640};

bool contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

// The smallest black backdrop (panel, bar, box or veil) under the text's starting point.
Rect panel_under(const std::vector<Call>& calls, Vec2 start) {
    Rect best = kWindow;
    for (const Call& call : calls) {
        const bool black_backdrop = call.kind == CallKind::FillRect && call.colour.r == 0 &&
                                    call.colour.g == 0 && call.colour.b == 0;
        if (black_backdrop && contains(call.rect, start) &&
            call.rect.w * call.rect.h < best.w * best.h) {
            best = call.rect;
        }
    }
    return best;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = OffscreenCanvas::create(64, 64);
        ASSERT_TRUE(made.has_value()) << made.error();
        font = std::move(*made);
    }

    // Draws the frame and reports every text that runs out of its panel.
    void expect_texts_fit(const Game& game, const std::string& scene) {
        // Records the drawing like any recording canvas but measures text in the real font.
        RecordingCanvas canvas(built_in);
        draw_frame(canvas, game, nullptr);
        int texts = 0;
        for (const Call& call : canvas.calls) {
            if (call.kind != CallKind::Text) {
                continue;
            }
            ++texts;
            const Rect panel = panel_under(canvas.calls, call.a);
            const float right = call.a.x + font->text_width(call.text, call.size);
            EXPECT_GE(call.a.x, panel.x) << scene << ": \"" << call.text << "\"";
            EXPECT_LE(right, panel.x + panel.w)
                << scene << ": \"" << call.text << "\" at size " << call.size << " ends at "
                << right << ", its panel at " << panel.x + panel.w;
        }
        EXPECT_GT(texts, 0) << scene;
    }

    std::unique_ptr<OffscreenCanvas> font;
    BuiltInFont built_in;
};

Game flight(Phase phase) {
    Game game;
    game.phase = phase;
    game.phase_time = 5;
    game.clock = 0.1f;  // both blinking invitations show
    game.variants = builtin_variants();
    game.goose_y = 300;
    game.stamina = 50;
    return game;
}

// Numbers of every digit at the widest counts a flight reaches: five-digit scores and counts,
// three-digit combos.
std::vector<std::uint32_t> repeated_digits(int digits) {
    std::vector<std::uint32_t> values;
    for (std::uint32_t d = 1; d <= 9; ++d) {
        std::uint32_t v = 0;
        for (int i = 0; i < digits; ++i) {
            v = v * 10 + d;
        }
        values.push_back(v);
    }
    return values;
}

TEST_F(TextFit, ScorePanelHoldsTheLargestScoresAndCombos) {
    const auto scores = repeated_digits(5);
    const auto combos = repeated_digits(3);
    for (std::size_t i = 0; i < scores.size(); ++i) {
        Game game = flight(Phase::Flying);
        game.score = scores[i];
        game.bugs_caught = scores[i];
        game.combo = combos[i];
        game.combo_timer = 1;
        expect_texts_fit(game, "score " + std::to_string(scores[i]));
    }
}

TEST_F(TextFit, ProgressPanelHoldsEveryMileAndRegion) {
    for (int mile = 0; mile <= 1500; ++mile) {
        Game game = flight(Phase::Flying);
        game.miles = static_cast<float>(mile);
        expect_texts_fit(game, "mile " + std::to_string(mile));
        if (HasFailure()) {
            return;  // one mile that runs over says enough
        }
    }
}

TEST_F(TextFit, RegionBannersFitTheirBox) {
    for (const Region& region : route) {
        Game game = flight(Phase::Flying);
        game.miles = region.start_mile;
        game.region_name = region.name;
        game.banner_time = 3;
        expect_texts_fit(game, std::string(region.name));
    }
}

TEST_F(TextFit, EndScreensFitTheWindowAtTheirWidest) {
    for (const Phase phase : {Phase::Tired, Phase::Arrived}) {
        for (const Region& region : route) {
            Game game = flight(phase);
            // The widest mile count inside the region: its last whole mile before the next.
            game.miles = region.start_mile + 0.4f;
            for (const Region& next : route) {
                if (next.start_mile > region.start_mile) {
                    game.miles = next.start_mile - 0.6f;
                    break;
                }
            }
            game.score = 99999;
            game.best_score = 99999;
            game.bugs_caught = 99999;
            game.best_combo = 999;
            game.crashes = 999;
            std::ostringstream scene;
            scene << (phase == Phase::Tired ? "tired" : "arrived") << " in " << region.name;
            expect_texts_fit(game, scene.str());
        }
    }
}

TEST_F(TextFit, TitleAndPauseScreensFitTheWindow) {
    Game title = flight(Phase::Title);
    title.best_score = 99999;
    expect_texts_fit(title, "title");
    Game paused = flight(Phase::Paused);
    paused.score = 99999;
    expect_texts_fit(paused, "pause");
}

}  // namespace
}  // namespace tarvolin::testing
