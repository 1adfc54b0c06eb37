#pragma once

#include <cstdint>
#include <map>

#include "platform/texture.h"

namespace tarvolin {

// A texture store without a renderer: it hands out ids and remembers each picture's size, so the
// art can be loaded (and its masks built) without a window.
class HeadlessTextureStore : public TextureStore {
public:
    expected<Texture, std::string> make_texture(const RgbaImage& image) override;
    TextureSize texture_size(std::uint32_t id) const override;
    std::size_t alive() const { return sizes_.size(); }

protected:
    void release_texture(std::uint32_t id) override;

private:
    std::map<std::uint32_t, TextureSize> sizes_;
    std::uint32_t next_id_ = 1;
};

}  // namespace tarvolin
