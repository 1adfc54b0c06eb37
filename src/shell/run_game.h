#pragma once

#include <cstddef>
#include <optional>

#include "art/art_set.h"
#include "platform/platform.h"
#include "shell/game_sound.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

inline constexpr float kMaxFrameTime = 0.05f;

// A long frame still advances the game by only 0.05 s, so nothing jumps through anything.
float capped_frame_time(float seconds);

// The game's life inside the window: prepared once, then advanced and painted every frame.
class GameRun : public FrameRoutine {
public:
    void start(Platform& platform) override;
    void frame(Platform& platform) override;
    void stop(Platform& platform) override;

    const Game& game() const { return game_; }
    bool has_art() const { return art_.has_value(); }
    bool muted() const { return muted_; }

private:
    Rng rng_;
    std::optional<ArtSet> art_;
    Game game_;
    bool cursor_shown_ = true;  // the platform starts with the cursor visible
    GameSound sound_;
    bool first_frame_shown_ = false;
    std::size_t text_sizes_made_ = 0;  // of render's text_sizes(), made while the title shows
    // Kept in memory only, like the best score: every start of the game has sound.
    bool muted_ = false;
    float sound_notice_time_ = 0;
};

// Opens the window and plays until it is closed. Gives the exit status.
int run_tarvolin();

}  // namespace tarvolin
