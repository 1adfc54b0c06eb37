/*
 * Draws the mute message with an opacity worked out from the time left alone, so no fade state is
 * kept.
 */
#include "render/sound_notice.h"

#include <algorithm>

#include "render/text.h"

namespace tarvolin {

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kBaseline = 618;
constexpr int kTextSize = 24;
}  // namespace

void draw_sound_notice(Canvas& canvas, bool muted, float time_left) {
    if (!(time_left > 0)) {
        return;
    }
    // Full strength until 0.4 s remain, then a straight fade: 0.1 s left gives 0.25.
    const float alpha = std::min(time_left / kFadeSeconds, 1.0f);
    draw_centred_text(canvas, muted ? "Sound off" : "Sound on", kBaseline, kTextSize,
                      {1, 1, 1, alpha});
}

}  // namespace tarvolin
