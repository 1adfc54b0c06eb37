/*
 * Draws the buildings, airplanes and kites as pictures with a transparent background. Each public
 * function makes a Raster of the picture's size, paints shapes on it from back to front and
 * returns the result of to_image, so the order of the calls decides what covers what. Buildings
 * take their size, colours and roof features from a table, while airplanes and kites have theirs
 * in code and get a dark rim as the last step.
 */
#include <cmath>

#include "pictures.h"
#include "raster.h"

namespace tarvolin::paint_art {

namespace {

// A dark rim sets airplanes and kites off against a pale sky and bright clouds.
const Colour kObstacleEdge{0.12f, 0.14f, 0.2f, 0.85f};

// The spire and water_tank flags also lower the roof line from 40 to 70 pixels below the picture's
// top, to make room.
struct BuildingStyle {
    int width, height;
    Colour body, trim;
    int setback_rows;  // how many steps the top narrows in
    bool spire;
    bool water_tank;
};

// Indexed directly by the variant, so callers must pass 0 to 3, and reordering rows changes which
// building a number gives.
const BuildingStyle kBuildings[] = {
    {150, 580, {0.62f, 0.27f, 0.18f, 1}, {0.45f, 0.18f, 0.12f, 1}, 1, false, false},
    {130, 560, {0.2f, 0.55f, 0.7f, 1}, {0.12f, 0.35f, 0.5f, 1}, 0, true, false},
    {170, 600, {0.85f, 0.78f, 0.62f, 1}, {0.65f, 0.58f, 0.45f, 1}, 2, true, false},
    {140, 550, {0.22f, 0.25f, 0.3f, 1}, {0.14f, 0.16f, 0.2f, 1}, 0, false, true},
};

void windows(Raster& r, int variant, float left, float top, float right, float bottom) {
    const Colour lit{1.0f, 0.85f, 0.45f, 1};
    const Colour dark{0.15f, 0.2f, 0.3f, 1};
    int n = 0;
    for (float y = top + 12; y + 16 < bottom; y += 28) {
        for (float x = left + 10; x + 12 < right - 6; x += 22) {
            // The hash input depends only on the variant and the window's running number, so
            // changing the grid spacing also reshuffles which windows are lit.
            const bool on = hash01(static_cast<std::uint64_t>(variant * 10007 + ++n)) < 0.35f;
            r.rect(x, y, 12, 16, on ? lit : dark);
        }
    }
}

}  // namespace

RgbaImage draw_building(int variant) {
    const BuildingStyle& s = kBuildings[variant];
    Raster r(s.width, s.height);
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    // The roof level leaves room above for the setbacks, spire or tank, so the top of the
    // picture has transparent corners that the crash test must honour.
    const float roof = s.spire || s.water_tank ? 70.0f : 40.0f;
    r.rect(0, roof, w, h - roof, s.body);
    r.rect(0, roof, w, 6, s.trim);
    for (float x = 0; x < w; x += w / 5) {
        r.rect(x, roof, 3, h - roof, s.trim);
    }
    // Painted after the vertical trim strips, so windows cover a strip where the two overlap.
    windows(r, variant, 0, roof + 6, w, h);
    float inset = 0;
    float step_top = roof;
    // Each step is 22 high and 14% of the width further in on both sides. Variant 2 goes from roof
    // 70 to step tops 48 and 26, and its spire fills the last 26. A roof at 40 has room for one
    // step only.
    for (int i = 0; i < s.setback_rows; ++i) {
        inset += w * 0.14f;
        step_top -= 22;
        r.rect(inset, step_top, w - 2 * inset, 22, s.body);
        r.rect(inset, step_top, w - 2 * inset, 4, s.trim);
    }
    if (s.setback_rows == 1 && !s.spire) {
        r.rect(w * 0.5f - 2, 0, 4, step_top, {0.3f, 0.3f, 0.32f, 1});  // antenna
        r.circle(w * 0.5f, 3, 3, {0.95f, 0.2f, 0.15f, 1});
    }
    if (s.spire) {
        r.polygon({{w * 0.5f - 14, step_top}, {w * 0.5f + 14, step_top}, {w * 0.5f, 0}}, s.trim);
    }
    if (s.water_tank) {
        const Colour wood{0.45f, 0.32f, 0.2f, 1};
        r.line({w * 0.3f, roof}, {w * 0.36f, roof - 22}, 3, wood);
        r.line({w * 0.5f, roof}, {w * 0.44f, roof - 22}, 3, wood);
        // The tank spans 14 to 50 with the roof at 70, and the legs reach up to 48, so they
        // overlap it by 2 pixels and leave no gap.
        r.rect(w * 0.26f, roof - 56, w * 0.28f, 36, wood);
        r.polygon({{w * 0.24f, roof - 56}, {w * 0.56f, roof - 56}, {w * 0.4f, roof - 68}}, s.trim);
    }
    return r.to_image();
}

RgbaImage draw_plane(bool jet) {
    // The nose is on the left: airplanes fly towards the goose.
    const int width = jet ? 190 : 110;
    const int height = jet ? 36 : 30;
    const Colour body = jet ? Colour{0.97f, 0.97f, 0.98f, 1} : Colour{0.85f, 0.15f, 0.12f, 1};
    const Colour accent = jet ? Colour{0.15f, 0.4f, 0.85f, 1} : Colour{0.98f, 0.98f, 0.98f, 1};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Raster r(width, height);
    // The tail fin comes first so that the body covers its foot.
    r.polygon({{w * 0.76f, h * 0.45f}, {w * 0.9f, 1}, {w, 1}, {w * 0.97f, h * 0.5f}}, accent);
    r.ellipse(w * 0.48f, h * 0.58f, w * 0.47f, h * 0.24f, 0, body);
    r.rect(w * 0.08f, h * 0.6f, w * 0.8f, 2.5f, accent);
    r.polygon({{w * 0.38f, h * 0.62f}, {w * 0.56f, h * 0.62f}, {w * 0.62f, h}, {w * 0.55f, h}},
              jet ? Colour{0.75f, 0.78f, 0.82f, 1} : accent);
    if (jet) {
        r.ellipse(w * 0.52f, h * 0.82f, 12, 4, 0, {0.5f, 0.52f, 0.56f, 1});  // engine
        for (float x = w * 0.14f; x < w * 0.78f; x += 8) {
            r.rect(x, h * 0.46f, 4, 3, {0.2f, 0.3f, 0.45f, 1});
        }
        r.ellipse(w * 0.06f, h * 0.5f, 5, 3, -0.3f, {0.2f, 0.3f, 0.45f, 1});  // cockpit
    } else {
        r.ellipse(w * 0.3f, h * 0.45f, 9, 5, 0, {0.55f, 0.75f, 0.9f, 1});           // canopy
        r.circle(3, h * 0.58f, 3, {0.3f, 0.3f, 0.3f, 1});                           // spinner
        r.ellipse(2, h * 0.58f, 1.5f, h * 0.42f, 0, {0.35f, 0.35f, 0.35f, 0.45f});  // blur
    }
    // The rim must follow all the shapes, so that it goes round the finished silhouette.
    r.outline(1.2f, kObstacleEdge);
    return r.to_image();
}

RgbaImage draw_kite(int variant) {
    const Colour colours[4][2] = {
        {{0.9f, 0.15f, 0.1f, 1}, {1.0f, 0.8f, 0.0f, 1}},
        {{0.2f, 0.6f, 0.95f, 1}, {1, 1, 1, 1}},
        {{0.95f, 0.5f, 0.1f, 1}, {1, 1, 1, 1}},
        {{0.3f, 0.8f, 0.4f, 1}, {0.95f, 0.9f, 0.2f, 1}},
    };
    const Colour a = colours[variant][0];
    const Colour b = colours[variant][1];
    Raster r(64, 80);
    const float cx = 32, top = 1, bar = 28, tip = 64, left = 1, right = 63;
    // Four triangles meet where the spars cross, with opposite quarters sharing a colour.
    r.polygon({{cx, top}, {left, bar}, {cx, bar}}, a);
    r.polygon({{cx, top}, {right, bar}, {cx, bar}}, b);
    r.polygon({{left, bar}, {cx, tip}, {cx, bar}}, b);
    r.polygon({{right, bar}, {cx, tip}, {cx, bar}}, a);
    const Colour spar{0.35f, 0.25f, 0.15f, 1};
    r.line({cx, top + 1}, {cx, tip - 1}, 1.5f, spar);
    r.line({left + 1, bar}, {right - 1, bar}, 1.5f, spar);
    // A short tail with two bows.
    for (int i = 0; i < 4; ++i) {
        // Each piece starts where the last one ended, swinging between 3 left and 3 right of
        // centre. The fourth runs from 76 to 80, exactly the picture's bottom, so a longer tail
        // needs a taller Raster.
        const float y0 = tip + 4.0f * i;
        r.line({cx + (i % 2 ? 3.0f : -3.0f), y0}, {cx + (i % 2 ? -3.0f : 3.0f), y0 + 4}, 1.5f, a);
    }
    // The corner order makes the outline cross itself at (32, 71), giving two triangles tip to
    // tip; going round the corners in turn would give a plain rectangle.
    r.polygon({{cx - 5, 68}, {cx + 5, 74}, {cx + 5, 68}, {cx - 5, 74}}, b);
    r.outline(1.2f, kObstacleEdge);
    return r.to_image();
}

}  // namespace tarvolin::paint_art
