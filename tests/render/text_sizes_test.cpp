#include <gtest/gtest.h>

#include <set>

#include "busy_scene.h"
#include "render/draw_frame.h"
#include "render/sound_notice.h"
#include "render/text_sizes.h"
#include "render_fixtures.h"

namespace tarvolin::testing {
namespace {

// The sizes the shell has made while the title shows are every size any screen writes in: a
// size left out of the list is made by the frame that first shows it, which then comes late
// (the first catch, the first pause, the landing). Each screen with all of its texts: the title
// with a best score, the busiest flight (popups, a combo, the banner, an airplane's warning), the
// pause, both ends once the invitation to fly again shows, and the sound notice.
TEST(TextSizes, AreTheSizesEveryScreenWritesIn) {
    std::vector<Game> screens;
    for (const Phase phase : {Phase::Title, Phase::Paused, Phase::Tired, Phase::Arrived}) {
        Game game = quiet_game(phase);
        game.best_score = 120;
        game.score = 150;
        game.miles = phase == Phase::Arrived ? 1500 : 812.6f;
        game.phase_time = 10;
        screens.push_back(game);
    }
    screens.push_back(busy_scene());

    std::set<int> written;
    for (const Game& game : screens) {
        RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        draw_sound_notice(canvas, false, 1);
        for (const Call& call : canvas.of_kind(CallKind::Text)) {
            written.insert(call.size);
        }
    }
    const std::set<int> listed(text_sizes().begin(), text_sizes().end());
    EXPECT_EQ(written, listed);
}

}  // namespace
}  // namespace tarvolin::testing
