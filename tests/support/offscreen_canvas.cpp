/*
 * Paints into a pixel buffer the canvas owns and turns that buffer into a straight-alpha picture
 * or a PNG file. `create` is the way in: it checks the size, binds the buffer as the target and
 * clears it, so a caller gets either a canvas ready to paint or an error text.
 */
#include "offscreen_canvas.h"

#include <algorithm>

#include "picture/png_file.h"

namespace tarvolin {

expected<std::unique_ptr<OffscreenCanvas>, std::string> OffscreenCanvas::create(int width,
                                                                                int height) {
    // Checked before the constructor sizes the buffer from these numbers.
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        return unexpected("error: bad canvas size " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas(width, height));
    // The target borrows the buffer, so `pixels_` must not be resized while it is set. A row is
    // `width * 4` bytes, with no padding.
    const PixelTarget target{canvas->pixels_.data(), width, height, width * 4, PixelLayout::Argb};
    if (!canvas->set_target(target)) {
        return unexpected("error: cannot paint a canvas of " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    canvas->clear({0, 0, 0, 1});
    return canvas;
}

OffscreenCanvas::OffscreenCanvas(int width, int height)
    : PixmanCanvas(font_),
      width_(width),
      height_(height),
      pixels_(std::size_t(width) * std::size_t(height)) {}

RgbaImage OffscreenCanvas::read_pixels() {
    // Ends the frame before the buffer is read, so that pending drawing is in it.
    finish_frame();
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(width_);
    image.height = static_cast<std::uint32_t>(height_);
    image.pixels.resize(pixels_.size() * 4);
    std::uint8_t* to = image.pixels.data();
    for (const std::uint32_t argb : pixels_) {
        // Premultiplied in memory, straight in the picture.
        const std::uint32_t a = argb >> 24;
        // Divides the alpha back out, rounding to nearest: v 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. Alpha 0 would divide by zero, so it gives 0.
        const auto straight = [a](std::uint32_t v) {
            return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
        };
        *to++ = straight((argb >> 16) & 0xFF);
        *to++ = straight((argb >> 8) & 0xFF);
        *to++ = straight(argb & 0xFF);
        *to++ = static_cast<std::uint8_t>(a);
    }
    return image;
}

expected<void, std::string> OffscreenCanvas::write_png(const std::string& path) {
    return write_png_file(path, read_pixels());
}

}  // namespace tarvolin
