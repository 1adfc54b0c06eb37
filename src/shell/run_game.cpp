#include "shell/run_game.h"

#include <algorithm>
#include <string>

#include "art/load_art.h"
#include "common/window_size.h"
#include "render/draw_frame.h"
#include "render/sound_notice.h"
#include "render/text_sizes.h"
#include "shell/called_away.h"
#include "shell/course_seed.h"
#include "sim/update_game.h"

namespace tarvolin {

float capped_frame_time(float seconds) {
    return std::min(seconds, kMaxFrameTime);
}

void GameRun::start(Platform& platform) {
    rng_ = make_rng(course_seed(platform.wall_clock()));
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
    const FrameInput& input = platform.input();
    const float dt = capped_frame_time(platform.frame_time());
    // The sound device is asked for only once the first frame is on screen: opening one can take
    // a tenth of a second, and the title makes no sound for the player to wait for.
    if (first_frame_shown_ && !sound_.started()) {
        sound_.start(platform.audio());
    }
    update_game(game_, dt, rules_input(input, game_.phase), rng_);
    if (input.mute) {
        muted_ = !muted_;
        sound_notice_time_ = kSoundNoticeSeconds;
    } else {
        sound_notice_time_ -= dt;
    }
    sound_.after_frame(game_, muted_);

    const bool show_cursor = cursor_visible(game_);
    if (show_cursor != cursor_shown_) {
        platform.set_cursor_visible(show_cursor);
        cursor_shown_ = show_cursor;
    }

    Canvas& canvas = platform.canvas();
    canvas.clear(kBlack);
    draw_frame(canvas, game_, art_ ? &*art_ : nullptr);
    draw_sound_notice(canvas, muted_, sound_notice_time_);
    // The title waits for its click: meanwhile the font makes one text size a frame (asking for
    // a width makes it), after the first frame, which is not held up either.
    const std::span<const int> sizes = text_sizes();
    if (first_frame_shown_ && game_.phase == Phase::Title && text_sizes_made_ < sizes.size()) {
        canvas.text_width("", sizes[text_sizes_made_++]);
    }
    first_frame_shown_ = true;  // the platform shows it as soon as this returns
}

void GameRun::stop(Platform&) {
    sound_.stop();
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
