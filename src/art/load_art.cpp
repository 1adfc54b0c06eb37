#include "art/load_art.h"

namespace tarvolin {

std::expected<ArtSet, std::string> load_art(TextureStore&) {
    return std::unexpected(std::string("assets folder not found"));
}

std::expected<ArtSet, std::string> load_art_from(const std::string&, TextureStore&) {
    return std::unexpected(std::string("picture loading not built yet"));
}

}  // namespace tarvolin
