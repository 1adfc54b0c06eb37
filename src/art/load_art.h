#pragma once

#include <string>
#include "common/expected.h"

#include "art/art_set.h"
#include "drawing/texture.h"

namespace tarvolin {

// Finds the assets folder and loads every picture, all or nothing: the complete set, or the
// one-line reason the first picture failed (everything made before it is released).
expected<ArtSet, std::string> load_art(TextureStore& textures);

// The same load from a folder the caller names (the tools and tests use this).
expected<ArtSet, std::string> load_art_from(const std::string& folder, TextureStore& textures);

}  // namespace tarvolin
