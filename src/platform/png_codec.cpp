/*
 * Both functions ignore their arguments and return a fixed error string at once, so callers get
 * neither a picture nor PNG bytes.
 */
#include "platform/png_codec.h"

// Placeholder until the libspng decoder lands.
namespace tarvolin {

std::expected<RgbaImage, std::string> decode_png(std::span<const std::uint8_t>, const PngLimits&) {
    return std::unexpected(std::string("error: PNG decoding not built yet"));
}

std::expected<std::vector<std::uint8_t>, std::string> encode_png(const RgbaImage&) {
    return std::unexpected(std::string("error: PNG encoding not built yet"));
}

}  // namespace tarvolin
