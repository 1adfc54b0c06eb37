#include "offscreen_canvas.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "picture/png_codec.h"

namespace tarvolin {

expected<std::unique_ptr<OffscreenCanvas>, std::string> OffscreenCanvas::create(int width,
                                                                                int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        return unexpected("error: bad canvas size " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas(width, height));
    const PixelTarget target{canvas->pixels.data(), width, height, width * 4, PixelLayout::Argb};
    if (!canvas->set_target(target)) {
        return unexpected("error: cannot paint a canvas of " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    canvas->clear({0, 0, 0, 1});
    return canvas;
}

OffscreenCanvas::OffscreenCanvas(int width, int height)
    : detail::OffscreenStorage{{}, std::vector<std::uint32_t>(std::size_t(width) * height)},
      PixmanCanvas(font),
      width_(width),
      height_(height) {}

RgbaImage OffscreenCanvas::read_pixels() {
    finish_frame();
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(width_);
    image.height = static_cast<std::uint32_t>(height_);
    image.pixels.resize(pixels.size() * 4);
    std::uint8_t* to = image.pixels.data();
    for (const std::uint32_t argb : pixels) {
        // Premultiplied in memory, straight in the picture.
        const std::uint32_t a = argb >> 24;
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
    auto bytes = encode_png(read_pixels());
    if (!bytes) {
        return unexpected(bytes.error());
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return unexpected("error: " + path + ": " + std::strerror(errno));
    }
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return unexpected("error: " + path + ": cannot write");
    }
    return {};
}

}  // namespace tarvolin
