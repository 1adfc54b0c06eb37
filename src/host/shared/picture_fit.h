#pragma once

namespace tarvolin {

// Where the game's 1024x640 picture goes on a target of any size (a window's pixels, a screen in
// fullscreen): as large as it fits with its shape kept, centred, on whole pixels; the rest of the
// target is black bars. A 1024x640 target is the picture itself at scale 1.
struct PictureFit {
    float scale = 1;  // target pixels to one game pixel
    int x = 0;        // the picture's box on the target
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureFit&) const = default;
};

PictureFit fit_picture(int target_width, int target_height);

// A height on the target to the game's own: above the picture it is below 0 and beneath it past
// 640, so the goose steers to the top or bottom from the bars as from outside the window.
float to_game_y(const PictureFit& fit, float target_y);

}  // namespace tarvolin
