/*
 * Chains the loading of a picture and the making of its texture, so that a failure of either step
 * reaches the caller as one line that names the file.
 */
#include "art/load_texture.h"

#include "art/load_image.h"

namespace tarvolin {

expected<Texture, std::string> make_picture_texture(TextureStore& textures, const RgbaImage& image,
                                                    const std::string& name) {
    expected<Texture, std::string> texture = textures.make_texture(image);
    if (!texture) {
        return unexpected(picture_failure(name, texture.error()));
    }
    return texture;
}

expected<Texture, std::string> load_texture(const std::string& folder, const std::string& name,
                                            TextureStore& textures) {
    const expected<RgbaImage, std::string> image = load_image(folder, name);
    if (!image) {
        // The reason already opens with the file name, so it is passed on unchanged.
        return unexpected(image.error());
    }
    return make_picture_texture(textures, *image, name);
}

}  // namespace tarvolin
