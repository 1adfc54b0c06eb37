#include "art/load_texture.h"

#include "art/load_image.h"

namespace tarvolin {

std::expected<Texture, std::string> make_picture_texture(TextureStore& textures,
                                                         const RgbaImage& image,
                                                         const std::string& name) {
    std::expected<Texture, std::string> texture = textures.make_texture(image);
    if (!texture) {
        return std::unexpected(picture_failure(name, texture.error()));
    }
    return texture;
}

std::expected<Texture, std::string> load_texture(const std::string& folder, const std::string& name,
                                                 TextureStore& textures) {
    const std::expected<RgbaImage, std::string> image = load_image(folder, name);
    if (!image) {
        return std::unexpected(image.error());
    }
    return make_picture_texture(textures, *image, name);
}

}  // namespace tarvolin
