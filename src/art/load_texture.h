#pragma once

#include <string>
#include "common/expected.h"

#include "platform/rgba_image.h"
#include "platform/texture.h"

namespace tarvolin {

// A texture of a decoded picture; a renderer that refuses it fails the picture, named by file.
expected<Texture, std::string> make_picture_texture(TextureStore& textures, const RgbaImage& image,
                                                    const std::string& name);

// Loads one picture of the folder into a texture; the decoded image is gone when this returns.
expected<Texture, std::string> load_texture(const std::string& folder, const std::string& name,
                                            TextureStore& textures);

}  // namespace tarvolin
