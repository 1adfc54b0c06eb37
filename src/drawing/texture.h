#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include "common/expected.h"

#include "picture/rgba_image.h"

namespace tarvolin {

class Texture;

// Textures larger than this on either side are refused where the renderer itself names no lower
// limit, so a huge picture fails cleanly instead of exhausting memory.
inline constexpr int kMaxTextureSide = 16384;

struct TextureSize {
    int width = 0;
    int height = 0;
};

// Makes and frees the textures of one renderer. The SDL renderer is one; tests use a fake that
// counts what is alive.
class TextureStore {
public:
    virtual ~TextureStore() = default;
    // A texture of the image's size with smooth filtering, or why the renderer could not make it.
    // The store takes the image: a store that draws from memory keeps its pixels as the texture.
    virtual expected<Texture, std::string> make_texture(RgbaImage image) = 0;
    virtual TextureSize texture_size(std::uint32_t id) const = 0;

protected:
    friend class Texture;
    virtual void release_texture(std::uint32_t id) = 0;
};

// An owning handle: the texture is freed when its last owner lets go of it. Move-only.
class Texture {
public:
    Texture() = default;
    Texture(TextureStore& store, std::uint32_t id) : store_(&store), id_(id) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept
        : store_(std::exchange(other.store_, nullptr)), id_(std::exchange(other.id_, 0)) {}
    Texture& operator=(Texture&& other) noexcept {
        if (this != &other) {
            reset();
            store_ = std::exchange(other.store_, nullptr);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Texture() { reset(); }

    void reset() {
        if (store_ != nullptr) {
            store_->release_texture(id_);
        }
        store_ = nullptr;
        id_ = 0;
    }

    std::uint32_t id() const { return id_; }
    // The size the store that made the texture gives it; nothing for an empty handle.
    TextureSize size() const {
        return store_ != nullptr ? store_->texture_size(id_) : TextureSize{};
    }
    explicit operator bool() const { return store_ != nullptr; }

private:
    TextureStore* store_ = nullptr;
    std::uint32_t id_ = 0;
};

}  // namespace tarvolin
