/*
 * Draws one insect per call, from plain canvas shapes or, when an art set is given, from a
 * texture. Both routes take their motion from sines of the time t, so no state is kept between
 * frames. Only the firefly glows, and the two routes share one brightness curve for it. Shapes go
 * down back to front, since later ones cover earlier ones.
 */
#include "render/bugs.h"

#include <cmath>

#include "render/draw_math.h"

namespace tarvolin {

namespace {

constexpr Colour kWing{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Colour kDragonflyWing{0.75f, 0.9f, 1.0f, 0.55f};
constexpr Colour kGlow{1.0f, 0.95f, 0.4f, 1.0f};

float firefly_glow(float t) {
    return 0.5f * std::sin(6.0f * t) + 0.5f;
}

// `a` is the wing beat from 0 to 1, so each wing's radius runs from 1 to 4 and the wings never
// vanish.
void draw_gnat(Canvas& canvas, float x, float y, float a) {
    canvas.fill_circle({x - 2, y - 4}, 1 + 3 * a, kWing);
    canvas.fill_circle({x + 2, y - 4}, 1 + 3 * a, kWing);
    canvas.fill_circle({x, y}, 3.5f, {0.25f, 0.25f, 0.28f, 1});
}

void draw_beetle(Canvas& canvas, float x, float y, float a) {
    canvas.fill_ellipse({x + 2, y - 6}, 7, 2 + 3 * a, -20, kWing);
    canvas.fill_circle({x - 7, y}, 3.5f, {0.1f, 0.2f, 0.1f, 1});
    canvas.fill_ellipse({x, y}, 8, 6.5f, 0, {0.2f, 0.65f, 0.3f, 1});
    canvas.draw_line({x - 3, y}, {x + 8, y}, 1.2f, {0.1f, 0.3f, 0.12f, 1});
    canvas.fill_circle({x + 2, y - 3}, 1.8f, {0.6f, 0.95f, 0.6f, 1});
}

// The two wing pairs mirror each other about the body line, `w` above and below it, and `w` runs
// from 3 to 7 with the beat. The lower pair is painted after the body, so it tints the body where
// they overlap.
void draw_dragonfly(Canvas& canvas, float x, float y, float a) {
    const float w = 3 + 4 * a;
    canvas.fill_ellipse({x + 1, y - w}, 9, 3, -15, kDragonflyWing);
    canvas.fill_ellipse({x + 6, y - w}, 8, 2.5f, 15, kDragonflyWing);
    canvas.draw_line({x - 4, y}, {x + 22, y}, 3, {0.2f, 0.55f, 0.95f, 1});
    canvas.fill_circle({x - 5, y}, 4, {0.1f, 0.3f, 0.7f, 1});
    canvas.fill_ellipse({x + 1, y + w}, 9, 3, 15, kDragonflyWing);
    canvas.fill_ellipse({x + 6, y + w}, 8, 2.5f, -15, kDragonflyWing);
}

void draw_firefly(Canvas& canvas, float x, float y, float t, float a) {
    const float g = firefly_glow(t);
    const float c = clamp01(g);
    canvas.fill_circle({x + 3, y}, 16, with_alpha(kGlow, 0.12f * g + 0.06f));
    canvas.fill_circle({x + 3, y}, 9, with_alpha(kGlow, 0.25f * g + 0.15f));
    canvas.fill_circle({x - 3, y - 4}, 1 + 3 * a, kWing);
    canvas.fill_circle({x - 3, y}, 3.5f, {0.2f, 0.15f, 0.1f, 1});
    // The tail brightens in step with its halos, from (0.8, 0.7, 0.2) at c = 0 to (1.0, 0.9, 0.25)
    // at c = 1.
    canvas.fill_circle({x + 3, y}, 4, {0.8f + 0.2f * c, 0.7f + 0.2f * c, 0.2f + 0.05f * c, 1});
}

void draw_builtin_bug(Canvas& canvas, BugKind kind, float x, float y, float t) {
    const float a = std::fabs(std::sin(55.0f * t));  // the wing beat
    switch (kind) {
        case BugKind::Gnat:
            draw_gnat(canvas, x, y, a);
            break;
        case BugKind::Beetle:
            draw_beetle(canvas, x, y, a);
            break;
        case BugKind::Dragonfly:
            draw_dragonfly(canvas, x, y, a);
            break;
        case BugKind::Firefly:
            draw_firefly(canvas, x, y, t, a);
            break;
    }
}

void draw_bug_picture(Canvas& canvas, const ArtSet& art, BugKind kind, float x, float y, float t,
                      float s) {
    if (kind == BugKind::Firefly) {
        // The glow sits under the picture, towards the glowing tail.
        const float g = firefly_glow(t);
        canvas.fill_circle({x + 8 * s, y}, 22 * s, with_alpha(kGlow, 0.12f * g + 0.06f));
        canvas.fill_circle({x + 8 * s, y}, 12 * s, with_alpha(kGlow, 0.2f * g + 0.12f));
    }
    // The kind's numeric value is the index, so the pictures must stand in the order of the
    // BugKind values.
    const Texture& texture = art.bugs[static_cast<int>(kind)];
    const TextureSize size = canvas.texture_size(texture);
    const float w = static_cast<float>(size.width) * s;
    // Only the height pulses, so the bug squashes and stretches about its centre.
    const float h = static_cast<float>(size.height) * s * (1.0f + 0.05f * std::sin(40.0f * t));
    TextureDraw how;
    how.destination = {x - w / 2, y - h / 2, w, h};
    how.rotation = 0.12f * std::sin(7.0f * t);  // about the destination's centre, (x, y)
    canvas.draw_texture_ex(texture, how);
}

}  // namespace

void draw_bug(Canvas& canvas, const ArtSet* art, BugKind kind, float x, float y, float t,
              float scale) {
    if (art == nullptr) {
        draw_builtin_bug(canvas, kind, x, y, t);
    } else {
        draw_bug_picture(canvas, *art, kind, x, y, t, scale);
    }
}

}  // namespace tarvolin
