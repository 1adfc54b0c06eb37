/*
 * Writes text with a drop shadow; centring only works out x and then uses the same shadowed
 * drawing.
 */
#include "render/text.h"

#include "render/draw_math.h"

namespace tarvolin {

namespace {
constexpr float kShadowOffset = 2.0f;
constexpr float kShadowAlpha = 0.55f;
}  // namespace

void draw_shadowed_text(Canvas& canvas, std::string_view text, float x, float y, int size,
                        Colour colour) {
    // The shadow's alpha follows the text's, so both fade together: text at 0.5 gets a shadow at
    // 0.275.
    canvas.draw_text(text, {x + kShadowOffset, y + kShadowOffset}, size,
                     {0.0f, 0.0f, 0.0f, kShadowAlpha * colour.a});
    canvas.draw_text(text, {x, y}, size, colour);
}

void draw_centred_text(Canvas& canvas, std::string_view text, float y, int size, Colour colour) {
    // Text wider than the window gets a negative x and overhangs both sides equally.
    const float x = (kWindowWidth - canvas.text_width(text, size)) * 0.5f;
    draw_shadowed_text(canvas, text, x, y, size, colour);
}

}  // namespace tarvolin
