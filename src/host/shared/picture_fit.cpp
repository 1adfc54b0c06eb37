/*
 * Fits the game's picture to a target by the tighter of its two sides, and maps target heights
 * back through that same fit.
 */
#include "host/shared/picture_fit.h"

#include <algorithm>
#include <cmath>

#include "common/window_size.h"

namespace tarvolin {

PictureFit fit_picture(int target_width, int target_height) {
    // A target without area still gets a scale of 1, so `to_game_y` never divides by zero on this
    // result.
    if (target_width <= 0 || target_height <= 0) {
        return {1, 0, 0, static_cast<int>(kWindowWidth), static_cast<int>(kWindowHeight)};
    }
    // For 1920x1080 the height decides: scale 1.6875, a picture 1728 wide and bars of 96 at each
    // side.
    const float scale = std::min(static_cast<float>(target_width) / kWindowWidth,
                                 static_cast<float>(target_height) / kWindowHeight);
    PictureFit fit;
    fit.scale = scale;
    fit.width = std::min(target_width, static_cast<int>(std::lround(kWindowWidth * scale)));
    fit.height = std::min(target_height, static_cast<int>(std::lround(kWindowHeight * scale)));
    fit.x = (target_width - fit.width) / 2;
    fit.y = (target_height - fit.height) / 2;
    return fit;
}

float to_game_y(const PictureFit& fit, float target_y) {
    return (target_y - static_cast<float>(fit.y)) / fit.scale;
}

}  // namespace tarvolin
