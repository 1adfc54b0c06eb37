#include <cmath>

#include "pictures.h"
#include "raster.h"

namespace tarvolin::paint_art {

// The game's icon: a goose beating south across a dusk-to-day sky, on a round badge. It is drawn
// afresh at every size (on a 256 by 256 design grid) so the small sizes stay sharp.
RgbaImage draw_icon(int size) {
    Raster r(size, size);
    const float k = static_cast<float>(size) / 256.0f;
    auto p = [k](float x, float y) { return Point{x * k, y * k}; };

    // The badge: the northern evening sky at the top turning into the southern day below.
    const Colour sky_top{0.2f, 0.42f, 0.75f, 1};
    const Colour sky_bottom{0.99f, 0.76f, 0.5f, 1};
    r.fill(
        0, 0, static_cast<float>(size), static_cast<float>(size),
        [=](float x, float y) { return std::hypot(x - 128 * k, y - 128 * k) <= 124 * k; },
        [=](float, float y) { return mix(sky_top, sky_bottom, y / (256 * k)); });
    r.circle(196 * k, 200 * k, 26 * k, {1.0f, 0.93f, 0.7f, 0.9f});  // the low sun
    // A dark rim keeps the badge apart from light and dark panels alike.
    r.fill(
        0, 0, static_cast<float>(size), static_cast<float>(size),
        [=](float x, float y) {
            const float d = std::hypot(x - 128 * k, y - 128 * k);
            return d <= 124 * k && d > 124 * k - std::max(1.0f, 6 * k);
        },
        Colour{0.12f, 0.16f, 0.25f, 1});

    const Colour brown{0.5f, 0.41f, 0.32f, 1};
    const Colour dark{0.27f, 0.22f, 0.18f, 1};
    const Colour black{0.06f, 0.06f, 0.07f, 1};
    const Colour white{0.97f, 0.96f, 0.93f, 1};
    // Far wing, a little behind the body.
    r.polygon({p(100, 134), p(148, 128), p(132, 84), p(104, 40), p(86, 34), p(88, 80)}, dark);
    // Tail and rump.
    r.polygon({p(58, 150), p(30, 140), p(34, 164), p(62, 168)}, black);
    r.ellipse(62 * k, 162 * k, 12 * k, 7 * k, 0.2f, white);
    // Body and belly.
    r.ellipse(114 * k, 152 * k, 62 * k, 26 * k, -0.12f, brown);
    r.ellipse(124 * k, 164 * k, 42 * k, 10 * k, -0.12f, Colour{0.86f, 0.8f, 0.7f, 1});
    // Neck, head, the white chin strap, the beak and the eye.
    r.line(p(162, 140), p(194, 104), 16 * k, black);
    r.ellipse(202 * k, 96 * k, 16 * k, 12 * k, 0.25f, black);
    r.ellipse(195 * k, 103 * k, 8 * k, 4.5f * k, -0.7f, white);
    r.polygon({p(214, 89), p(234, 98), p(213, 103)}, {0.16f, 0.15f, 0.14f, 1});
    r.circle(207 * k, 91 * k, std::max(0.6f, 2.2f * k), white);
    // Near wing, raised over the body, with dark flight feathers at its tip.
    r.polygon({p(84, 148), p(154, 140), p(140, 98), p(112, 46), p(80, 12), p(64, 26), p(70, 84)},
              brown);
    r.polygon({p(112, 46), p(80, 12), p(64, 26), p(68, 60), p(96, 52)}, dark);
    r.line(p(154, 140), p(112, 46), std::max(1.0f, 3 * k), Colour{0.62f, 0.53f, 0.43f, 1});
    return r.to_image();
}

}  // namespace tarvolin::paint_art
