#include "frame_shot.h"

#include <utility>

#include "art/load_art.h"
#include "platform/sdl/offscreen_canvas.h"
#include "render/draw_frame.h"

namespace tarvolin {

std::expected<FrameShot, std::string> FrameShot::create() {
    auto canvas = OffscreenCanvas::create(kWidth, kHeight);
    if (!canvas) {
        return std::unexpected(canvas.error());
    }
    return FrameShot(std::move(*canvas));
}

FrameShot::FrameShot(std::unique_ptr<OffscreenCanvas> canvas) : canvas_(std::move(canvas)) {}

FrameShot::FrameShot(FrameShot&& other) noexcept
    : canvas_(std::move(other.canvas_)), art_(std::move(other.art_)) {
    other.art_.reset();
}

FrameShot& FrameShot::operator=(FrameShot&& other) noexcept {
    if (this != &other) {
        art_.reset();
        canvas_ = std::move(other.canvas_);
        art_ = std::move(other.art_);
        other.art_.reset();
    }
    return *this;
}

FrameShot::~FrameShot() { art_.reset(); }

std::expected<void, std::string> FrameShot::load_art(const std::string& folder) {
    art_.reset();
    auto loaded = load_art_from(folder, *canvas_);
    if (!loaded) {
        return std::unexpected(loaded.error());
    }
    art_ = std::move(*loaded);
    return {};
}

std::expected<void, std::string> FrameShot::write(const Game& game, const std::string& path) {
    canvas_->clear(kBlack);
    draw_frame(*canvas_, game, art());
    return canvas_->write_png(path);
}

}  // namespace tarvolin
