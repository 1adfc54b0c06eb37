#include "drawing/pixman/picture_store.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tarvolin {

namespace {

// The box round the pixels of `part` that are not wholly clear (empty when all are).
PixelBox ink_box(const Picture& picture, const PixelBox& part) {
    PixelBox ink{part.x1, part.y1, part.x0, part.y0};
    const auto* words = reinterpret_cast<const std::uint32_t*>(picture.pixels.data());
    for (int y = part.y0; y < part.y1; ++y) {
        const std::uint32_t* row = words + static_cast<std::ptrdiff_t>(y) * picture.width;
        for (int x = part.x0; x < part.x1; ++x) {
            if (row[x] >> 24 != 0) {
                ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1),
                       std::max(ink.y1, y + 1)};
            }
        }
    }
    return ink.empty() ? PixelBox{} : ink;
}

// A picture's pixels, straight RGBA bytes, turned in place into premultiplied a8r8g8b8 words and
// wrapped as a pixman image. The image reads `pixels`, which the caller keeps for as long as the
// image lives.
ImagePtr picture_image(std::uint32_t width, std::uint32_t height,
                       std::vector<std::uint8_t>& pixels) {
    std::uint8_t* at = pixels.data();
    for (std::size_t i = 0, n = pixels.size() / 4; i < n; ++i, at += 4) {
        const std::uint32_t r = at[0], g = at[1], b = at[2], a = at[3];
        std::uint32_t word = 0;
        // Most of a sprite is solid or clear: only its edges need the multiply.
        if (a == 255) {
            word = 0xFF000000u | r << 16 | g << 8 | b;
        } else if (a != 0) {
            const auto times_alpha = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            word = a << 24 | times_alpha(r) << 16 | times_alpha(g) << 8 | times_alpha(b);
        }
        std::memcpy(at, &word, sizeof word);
    }
    // operator new aligns the vector's block for any word, and a row of four-byte pixels meets
    // pixman's four-byte stride.
    return ImagePtr(pixman_image_create_bits(
        PIXMAN_a8r8g8b8, static_cast<int>(width), static_cast<int>(height),
        reinterpret_cast<std::uint32_t*>(pixels.data()), static_cast<int>(width * 4)));
}

}  // namespace

PixelBox inked(const Picture& picture, const PixelBox& part) {
    if (picture.opaque) {
        return part;
    }
    for (const Picture::InkedPart& known : picture.inked_parts) {
        if (known.part == part) {
            return known.ink;
        }
    }
    constexpr std::size_t kMostParts = 8;
    if (picture.inked_parts.size() == kMostParts) {
        return part;
    }
    picture.inked_parts.push_back({part, ink_box(picture, part)});
    return picture.inked_parts.back().ink;
}

expected<void, std::string> PictureStore::add(std::uint32_t id, RgbaImage image, bool opaque) {
    Picture picture;
    picture.opaque = opaque;
    picture.pixels = std::move(image.pixels);
    picture.image = picture_image(image.width, image.height, picture.pixels);
    if (!picture.image) {
        return unexpected(std::string("error: not enough memory for a picture of ") +
                          std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    pictures_.insert_or_assign(id, std::move(picture));
    return {};
}

}  // namespace tarvolin
