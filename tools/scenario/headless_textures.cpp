/*
 * Each new texture takes the next id, counting up from 1, and its size stays in the map until
 * release_texture erases it; a released id is not handed out again.
 */
#include "headless_textures.h"

namespace tarvolin {

expected<Texture, std::string> HeadlessTextureStore::make_texture(const RgbaImage& image) {
    const std::uint32_t id = next_id_++;
    sizes_[id] = {static_cast<int>(image.width), static_cast<int>(image.height)};
    return Texture(*this, id);
}

TextureSize HeadlessTextureStore::texture_size(std::uint32_t id) const {
    const auto it = sizes_.find(id);
    // An id that was released or not handed out gives a default TextureSize.
    return it == sizes_.end() ? TextureSize{} : it->second;
}

void HeadlessTextureStore::release_texture(std::uint32_t id) {
    sizes_.erase(id);
}

}  // namespace tarvolin
