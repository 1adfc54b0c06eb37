#include "art/load_art.h"

namespace tarvolin {

std::expected<ArtSet, std::string> load_art(TextureStore&) {
    return std::unexpected(std::string("assets folder not found"));
}

}  // namespace tarvolin
