#include "platform/sdl/offscreen_canvas.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "picture/png_codec.h"

namespace tarvolin {

expected<std::unique_ptr<OffscreenCanvas>, std::string> OffscreenCanvas::create(int width,
                                                                                int height) {
    if (width <= 0 || height <= 0 || width > kFallbackMaxTextureSide ||
        height > kFallbackMaxTextureSide) {
        return unexpected("error: bad canvas size " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    // ARGB8888 because SDL's software blending has fast paths for it (about twice as fast as for
    // other orders); read_pixels converts to the RGBA byte order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return unexpected(std::string("error: ") + SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        std::string why = std::string("error: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return unexpected(std::move(why));
    }
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(surface, renderer));
}

OffscreenCanvas::OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlCanvas(renderer, surface), surface_(surface), renderer_(renderer) {
    clear({0, 0, 0, 1});
}

OffscreenCanvas::~OffscreenCanvas() {
    // The textures and glyph atlases belong to the renderer; they must go before it does, which
    // the base class cannot do for us because it is destroyed after this body.
    release_all_textures();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int OffscreenCanvas::width() const {
    return surface_->w;
}
int OffscreenCanvas::height() const {
    return surface_->h;
}

RgbaImage OffscreenCanvas::read_pixels() {
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(surface_->w);
    image.height = static_cast<std::uint32_t>(surface_->h);
    image.pixels.resize(std::size_t{image.width} * image.height * 4);
    finish_frame();
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(),
                             surface_->w * 4) != 0) {
        image.pixels.assign(image.pixels.size(), 0);
    }
    return image;
}

expected<void, std::string> OffscreenCanvas::write_png(const std::string& path) {
    auto bytes = encode_png(read_pixels());
    if (!bytes) {
        return unexpected(bytes.error());
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return unexpected("error: " + path + ": " + std::strerror(errno));
    }
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return unexpected("error: " + path + ": cannot write");
    }
    return {};
}

}  // namespace tarvolin
