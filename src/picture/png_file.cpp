/*
 * Turns a picture into a PNG file on disk, with every failure message carrying the path. Encoding
 * comes before the file is opened, so a picture that cannot be encoded leaves an existing file
 * untouched.
 */
#include "picture/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace tarvolin {

namespace {

std::string failure(const std::string& path, std::string_view reason) {
    constexpr std::string_view kPrefix = "error: ";
    // The encoder's messages already carry the prefix; dropping it here keeps it from appearing
    // twice, before and after the path.
    if (reason.starts_with(kPrefix)) {
        reason.remove_prefix(kPrefix.size());
    }
    return std::string(kPrefix) + path + ": " + std::string(reason);
}

}  // namespace

expected<void, std::string> write_png_file(const std::string& path, const RgbaImage& image,
                                           PngPacking packing) {
    const auto bytes = encode_png(image, packing);
    if (!bytes) {
        return unexpected(failure(path, bytes.error()));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return unexpected(failure(path, std::strerror(errno)));
    }
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    // A full disk may only show when the last buffer goes out, so the close is checked too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return unexpected(failure(path, "cannot write"));
    }
    return {};
}

}  // namespace tarvolin
