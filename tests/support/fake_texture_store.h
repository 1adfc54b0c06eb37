#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "drawing/texture.h"

namespace tarvolin::testing {

// Makes pretend textures that remember their size, and counts how many are alive.
class FakeTextureStore : public TextureStore {
public:
    expected<Texture, std::string> make_texture(RgbaImage image) override {
        if (fail_next_) {
            fail_next_ = false;
            return unexpected(std::string("texture refused"));
        }
        const std::uint32_t id = next_id_++;
        sizes_[id] = {static_cast<int>(image.width), static_cast<int>(image.height)};
        ++made_;
        return Texture(*this, id);
    }
    TextureSize texture_size(std::uint32_t id) const override {
        auto it = sizes_.find(id);
        return it == sizes_.end() ? TextureSize{} : it->second;
    }
    // Makes a texture of a given size without an image behind it.
    Texture make_sized(int width, int height) {
        const std::uint32_t id = next_id_++;
        sizes_[id] = {width, height};
        ++made_;
        return Texture(*this, id);
    }
    void fail_next_texture() { fail_next_ = true; }
    std::size_t alive() const { return sizes_.size(); }
    std::size_t made() const { return made_; }

protected:
    void release_texture(std::uint32_t id) override { sizes_.erase(id); }

private:
    std::map<std::uint32_t, TextureSize> sizes_;
    std::uint32_t next_id_ = 1;
    std::size_t made_ = 0;
    bool fail_next_ = false;
};

}  // namespace tarvolin::testing
