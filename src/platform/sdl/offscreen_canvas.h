#pragma once

#include <memory>
#include <string>
#include "common/expected.h"

#include "picture/rgba_image.h"
#include "platform/sdl/sdl_canvas.h"

struct SDL_Surface;

namespace tarvolin {

// A canvas that paints into memory with SDL's software renderer: no window and no display needed.
// For tests, screenshots and benchmarks.
class OffscreenCanvas : public SdlCanvas {
public:
    static expected<std::unique_ptr<OffscreenCanvas>, std::string> create(int width, int height);
    ~OffscreenCanvas() override;

    int width() const;
    int height() const;
    // The picture so far, four bytes per pixel (red, green, blue, alpha), rows from the top.
    RgbaImage read_pixels();
    expected<void, std::string> write_png(const std::string& path);

private:
    OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

}  // namespace tarvolin
