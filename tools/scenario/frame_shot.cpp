/*
 * Renders game frames offscreen and writes them as PNG files. create makes the canvas, load_art
 * may then fill it with pictures, and write can be called repeatedly, with or without them.
 * Pictures belong to the canvas that loaded them, so each path that drops or replaces a canvas
 * lets go of the pictures first.
 */
#include "frame_shot.h"

#include <cmath>
#include <utility>

#include "art/load_art.h"
#include "offscreen_canvas.h"
#include "picture/png_file.h"
#include "render/draw_frame.h"

namespace tarvolin {

expected<FrameShot, std::string> FrameShot::create(float scale) {
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(scale >= 0.25f && scale <= 8.0f)) {
        return unexpected("error: a shot's scale is from 0.25 to 8, not " + std::to_string(scale));
    }
    auto canvas = OffscreenCanvas::create(static_cast<int>(std::lround(kWidth * scale)),
                                          static_cast<int>(std::lround(kHeight * scale)));
    if (!canvas) {
        return unexpected(canvas.error());
    }
    (*canvas)->set_device_scale(scale);
    return FrameShot(std::move(*canvas));
}

FrameShot::FrameShot(std::unique_ptr<OffscreenCanvas> canvas) : canvas_(std::move(canvas)) {}

FrameShot::FrameShot(FrameShot&& other) noexcept
    : canvas_(std::move(other.canvas_)), art_(std::move(other.art_)) {
    // A moved-from optional still counts as filled, so without this reset the other shot would
    // report pictures it no longer has.
    other.art_.reset();
}

FrameShot& FrameShot::operator=(FrameShot&& other) noexcept {
    if (this != &other) {
        // Must come before the next line, which destroys the old canvas.
        art_.reset();
        canvas_ = std::move(other.canvas_);
        art_ = std::move(other.art_);
        other.art_.reset();
    }
    return *this;
}

FrameShot::~FrameShot() {
    art_.reset();
}

expected<void, std::string> FrameShot::load_art(const std::string& folder) {
    // The old pictures go first, so after a failed load there are none.
    art_.reset();
    auto loaded = load_art_from(folder, *canvas_);
    if (!loaded) {
        return unexpected(loaded.error());
    }
    art_ = std::move(*loaded);
    return {};
}

expected<void, std::string> FrameShot::write(const Game& game, const std::string& path) {
    // Wipes the previous frame, as the canvas is reused.
    canvas_->clear(kBlack);
    draw_frame(*canvas_, game, art());
    RgbaImage image = canvas_->read_pixels();
    // A window shows no alpha: the shot is saved opaque whatever alpha the blending left, so a
    // picture viewer never lets its background show through.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return write_png_file(path, image);
}

}  // namespace tarvolin
