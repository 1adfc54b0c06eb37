#include "shell/run_game.h"

#include <algorithm>
#include <string>

#include "art/load_art.h"
#include "common/window_size.h"
#include "render/draw_frame.h"
#include "sim/update_game.h"

namespace tarvolin {

float capped_frame_time(float seconds) {
    return std::min(seconds, kMaxFrameTime);
}

void GameRun::start(Platform& platform) {
    rng_ = make_rng(seed_from_clock(platform.wall_clock()));
    if (auto loaded = load_art(platform.textures())) {
        art_ = std::move(*loaded);
    } else {
        platform.print_error("Art not loaded (" + loaded.error() + "); using built-in shapes.\n");
    }
    game_ = new_game(rng_);
    if (art_) {
        // The game keeps its own copy of the obstacle looks; it never reads the art set again.
        game_.variants = art_->variants;
    }
}

void GameRun::frame(Platform& platform) {
    update_game(game_, capped_frame_time(platform.frame_time()), platform.input(), rng_);

    const bool show_cursor = cursor_visible(game_);
    if (show_cursor != cursor_shown_) {
        platform.set_cursor_visible(show_cursor);
        cursor_shown_ = show_cursor;
    }

    Canvas& canvas = platform.canvas();
    canvas.clear(kBlack);
    draw_frame(canvas, game_, art_ ? &*art_ : nullptr);
}

void GameRun::stop(Platform&) {
    // Textures belong to the renderer, which the platform closes after this.
    art_.reset();
}

int run_tarvolin() {
    const WindowConfig config{"Tarvolin", static_cast<int>(kWindowWidth),
                              static_cast<int>(kWindowHeight), false};
    GameRun run;
    return run_window(config, run);
}

}  // namespace tarvolin
