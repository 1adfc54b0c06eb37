/*
 * Takes one picture from file to pixels under two caps, one on the file's bytes and one on the
 * pixels all pictures share through the budget. The caller passes the same budget to each call of
 * a load, and only a decoded picture lowers it.
 */
#include "art/load_image.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>

#include "picture/files.h"

namespace tarvolin {

std::string picture_failure(const std::string& name, const std::string& reason) {
    return name + ": " + reason;
}

expected<RgbaImage, std::string> load_image(const std::string& folder, const std::string& name,
                                            PixelBudget& budget) {
    const std::string path = join_path(folder, name);

    // When the size cannot be had, the read below gives the system's reason.
    std::error_code size_error;
    const std::uintmax_t size = std::filesystem::file_size(path, size_error);
    // A file of exactly the limit still passes.
    if (!size_error && size > kMaxPictureFileBytes) {
        return unexpected(picture_failure(name, "error: file too large"));
    }

    expected<std::vector<std::uint8_t>, std::string> bytes = read_whole_file(path);
    if (!bytes) {
        return unexpected(picture_failure(name, bytes.error()));
    }
    if (bytes->size() > kMaxPictureFileBytes) {
        // It grew between the look and the read.
        return unexpected(picture_failure(name, "error: file too large"));
    }
    PngLimits limits = kPictureLimits;
    // The tighter cap wins, so the decoder itself refuses a picture that the remaining budget
    // cannot hold.
    limits.max_pixels = std::min(limits.max_pixels, budget.pixels_left);
    expected<RgbaImage, std::string> image =
        decode_png(std::span<const std::uint8_t>(*bytes), limits);
    if (!image) {
        return unexpected(picture_failure(name, image.error()));
    }
    // A 1024 by 640 picture takes 655360 pixels, leaving 32899072 of a fresh budget.
    budget.pixels_left -= std::uint64_t{image->width} * image->height;
    return image;
}

}  // namespace tarvolin
